#pragma once

#include <qcustomplot.h>

namespace plotwise {

// Ticks of a linear axis: a desired step (0 lets the ticker choose), a fixed count of minor
// ticks between labels and labels by the axis values format ("#,##0.###": thousands grouped,
// at most N decimals, decimal comma). A typed step never yields more than a few hundred labels.
class StepTicker : public QCPAxisTicker {
public:
    void setStep(double step) { step_ = step; }
    double step() const { return step_; }
    void setMinorTicks(int count);
    int minorTicks() const { return minor_; }
    void setDecimals(int decimals) { decimals_ = decimals; }
    int decimals() const { return decimals_; }

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    double step_ = 0;
    double lastStep_ = 0;  // the step of the ticks being labelled
    int minor_ = 3;
    int decimals_ = 3;
};

// Ticks of a logarithmic axis, labelled like the linear ones.
class LogTicker : public QCPAxisTickerLog {
public:
    void setDecimals(int decimals) { decimals_ = decimals; }

protected:
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    int decimals_ = 3;
};

}  // namespace plotwise
