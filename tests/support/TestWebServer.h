#pragma once

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace plotwise::test {

// The tests' own web server on 127.0.0.1 (tests/net/fixtures/live_http_server.py) serving a
// temporary folder the test writes into. It ends with the object: its input closes, and what
// does not go then is ended.
class TestWebServer {
public:
    TestWebServer() {
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({Fixture("net/fixtures/live_http_server.py"), folder_.path()});
        process_.start();
        if (process_.waitForReadyRead(10000))
            port_ = QString::fromLatin1(process_.readLine()).trimmed();
    }
    ~TestWebServer() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
    TestWebServer(const TestWebServer&) = delete;
    TestWebServer& operator=(const TestWebServer&) = delete;

    bool running() const { return !port_.isEmpty(); }
    // The address of a served file in one of the server's modes ("range", "norange", ...).
    QString url(const char* mode, const char* name = "log.txt") const {
        return QStringLiteral("http://127.0.0.1:%1/%2/%3")
            .arg(port_, QLatin1String(mode), QLatin1String(name));
    }
    void serve(const QByteArray& bytes, const char* name = "log.txt") {
        QFile f(folder_.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray sentLog() const { return ReadFile(folder_.filePath(QStringLiteral("sent.log"))); }

private:
    QTemporaryDir folder_;
    QProcess process_;
    QString port_;
};

}  // namespace plotwise::test
