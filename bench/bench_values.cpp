// Speed of the value rules on the graph-building path: number fields and date-time X fields,
// each beside a plain way of doing the same work. Prints one figure a line.
#include "data/ValueRules.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// Fields joined by line ends, as they come out of a block of a data file.
std::string FieldBlock(std::initializer_list<const char*> samples, std::size_t count) {
    std::string block;
    std::size_t k = 0;
    for (std::size_t i = 0; i < count; ++i, k = (k + 1) % samples.size()) {
        block += samples.begin()[k];
        block += '\n';
    }
    return block;
}

// Calls visit(field) for every field of the block, the fields found with memchr.
template <class Visit>
void ForEachField(const std::string& block, Visit&& visit) {
    const char* p = block.data();
    const char* end = p + block.size();
    while (p < end) {
        auto* nl =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        visit(std::string_view(p, static_cast<std::size_t>(nl - p)));
        p = nl + 1;
    }
}

// CPU time of this thread: the machine may be busy with other work, and wall time would count
// the time the benchmark waits for a core.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A way of converting fields, measured as the best of a few rounds in millions of fields a second.
struct Contender {
    std::size_t fields;
    std::function<double()> run;  // returns a checksum, so the work cannot be left out
    double best = 0;
    double checksum = 0;
};

// Rounds of the contenders alternate, so a busy moment of the machine hits all of them alike.
void Measure(std::initializer_list<Contender*> contenders, int rounds = 7) {
    for (int round = 0; round < rounds; ++round) {
        for (Contender* c : contenders) {
            double start = ThreadSeconds();
            c->checksum = c->run();
            double seconds = ThreadSeconds() - start;
            c->best = std::max(c->best, static_cast<double>(c->fields) / seconds / 1e6);
        }
    }
}

void Verify(double a, double b, const char* what) {
    if (std::abs(a - b) > 1e-6 * std::max(1.0, std::abs(a))) {
        std::fprintf(stderr, "%s: results differ (%.17g vs %.17g)\n", what, a, b);
        std::exit(1);
    }
}

}  // namespace

int main() {
    using namespace plotwise;

    // ---- numbers: a field found, normalised and converted ----
    const std::size_t numberCount = 3'000'000;
    const std::string numbers = FieldBlock({"21,5", "-0,00123", "1234.5678"}, numberCount);
    Contender fast{numberCount, [&] {
                       ParseContext context;
                       double sum = 0;
                       ForEachField(numbers, [&](std::string_view field) {
                           if (auto v = ParseValue(context, field)) sum += *v;
                       });
                       return sum;
                   }};
    Contender plain{numberCount, [&] {
                        std::istringstream in(numbers);
                        std::string field;
                        double sum = 0;
                        while (std::getline(in, field)) {
                            std::replace(field.begin(), field.end(), ',', '.');
                            char* end = nullptr;
                            double v = std::strtod(field.c_str(), &end);
                            if (end != field.c_str() && *end == '\0') sum += v;
                        }
                        return sum;
                    }};
    Measure({&fast, &plain});
    Verify(fast.checksum, plain.checksum, "numbers");

    // ---- date-times: the X path of graph building (the test, then the conversion) ----
    const std::size_t dateCount = 2'000'000;
    const std::string dates =
        FieldBlock({"12.03.2024 10:15:30,25", "2024-03-12 10:15:30"}, dateCount);
    Contender ours{dateCount, [&] {
                       ParseContext context;
                       double sum = 0;
                       ForEachField(dates, [&](std::string_view field) {
                           if (!IsDateTimeValue(context, field).isDateTime) return;
                           if (auto v = ParseDateTimeValue(context.dateFormat, field)) sum += *v;
                       });
                       return sum;
                   }};
    // The same texts read by QDateTime::fromString, on fewer fields (it is much slower).
    const std::size_t qtCount = 20'000;
    const QString dotted = QStringLiteral("12.03.2024 10:15:30.250");
    const QString dashed = QStringLiteral("2024-03-12 10:15:30");
    const QString dottedFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz");
    const QString dashedFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    Contender qt{qtCount, [&] {
                     double sum = 0;
                     for (std::size_t i = 0; i < qtCount; ++i) {
                         QDateTime t = i % 2 == 0 ? QDateTime::fromString(dotted, dottedFormat)
                                                  : QDateTime::fromString(dashed, dashedFormat);
                         sum += static_cast<double>(t.time().msecsSinceStartOfDay());
                     }
                     return sum;
                 }};
    Measure({&ours, &qt}, 5);
    if (ours.checksum == 0 || qt.checksum == 0) {
        std::fprintf(stderr, "date-times did not convert\n");
        return 1;
    }

    std::printf(
        "number fields, NormalizeDecimal + ParseNumber: %.1f million/s "
        "(target: at least 5 x the plain way)\n",
        fast.best);
    std::printf(
        "number fields, plain way (istringstream + getline + strtod): %.1f million/s "
        "(target: reference)\n",
        plain.best);
    std::printf("number fields, ratio to the plain way: %.1f x (target: at least 5)\n",
                fast.best / plain.best);
    std::printf(
        "date-time fields, IsDateTimeValue + conversion: %.1f million/s (target: at least 5)\n",
        ours.best);
    std::printf("date-time fields, QDateTime::fromString: %.3f million/s (target: reference)\n",
                qt.best);
    std::printf("date-time fields, ratio to QDateTime::fromString: %.0f x (target: reference)\n",
                ours.best / qt.best);
    return 0;
}
