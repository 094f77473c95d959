// The feed asked for at a server of our own, which does not always mean well.
#include "updates/https_release_feed.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gmock/gmock.h>

namespace zenlot {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using enum ReleaseFeedFailure;

const QByteArray kFeed = R"({"version": "2.0", "page": "https://zenlot.example/2.0"})";
const QByteArray kOk = "HTTP/1.1 200 OK\r\n";
const ReleaseFeedLimits kLimits{1h, 1h, 64 * 1024, 5}; // who waits for that long hangs

// Answers every request with the same bytes.
class FeedServer final : public QTcpServer {
  public:
    QByteArray answer;
    bool hangsUp{true};
    QByteArrayList requests;
    int ended{0};

    FeedServer() {
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::disconnected, this, [this] { ++ended; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                requests.append(socket->readAll());
                socket->write(answer);
                if (hangsUp)
                    socket->disconnectFromHost();
            });
        });
    }

    QString address(const char* scheme = "http") const {
        return u"%1://127.0.0.1:%2/feed.json"_s.arg(QLatin1String(scheme)).arg(serverPort());
    }
};

class HttpsReleaseFeedTest : public testing::Test {
  protected:
    HttpsReleaseFeedTest() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    // The failure at the server's address, once the question has ended; none for a good answer.
    std::optional<ReleaseFeedFailure> ask(const ReleaseFeedLimits& limits = kLimits) {
        HttpsReleaseFeed feed(server.address(), limits, ReleaseFeedTransport::httpOnLoopbackToo);
        return ask(feed);
    }

    static std::optional<ReleaseFeedFailure> ask(HttpsReleaseFeed& feed) {
        const QFuture<ReleaseAnswer> answer = feed.newestRelease();
        if (!QTest::qWaitFor([&] { return answer.isFinished(); }, 20'000)) {
            ADD_FAILURE() << "no answer";
            return std::nullopt;
        }
        const ReleaseAnswer result = answer.result();
        if (const auto* failure = std::get_if<ReleaseFeedFailure>(&result))
            return *failure;
        EXPECT_EQ(std::get<Release>(result).version.text(), u"2.0"_s);
        return std::nullopt;
    }

    void redirectTo(const QByteArray& target) {
        server.answer =
            "HTTP/1.1 302 Found\r\nContent-Length: 0\r\nSet-Cookie: id=7\r\nLocation: " + target +
            "\r\n\r\n";
    }

    FeedServer server;
};

TEST_F(HttpsReleaseFeedTest, SaysNothingOfWhoAsks) {
    server.answer = kOk + "Set-Cookie: id=7\r\nETag: 7\r\n\r\n" + kFeed;
    HttpsReleaseFeed feed(server.address(), kLimits, ReleaseFeedTransport::httpOnLoopbackToo);
    EXPECT_EQ(ask(feed), std::nullopt);
    EXPECT_EQ(ask(feed), std::nullopt);
    const QByteArray host = "127.0.0.1:" + QByteArray::number(server.serverPort());
    EXPECT_THAT(server.requests.value(0).split('\n'),
                testing::UnorderedElementsAre(
                    "GET /feed.json HTTP/1.1\r", "Host: " + host + "\r", "User-Agent: Zenlot\r",
                    "Accept: application/json\r", "Accept-Language: en\r",
                    "Accept-Encoding: identity\r", "Connection: Keep-Alive\r", "\r", ""));
    EXPECT_EQ(server.requests, QByteArrayList(2, server.requests.value(0)));
}

TEST_F(HttpsReleaseFeedTest, NeverSpeaksInTheClear) {
    server.answer = kOk + "\r\n" + kFeed;
    for (const QString& address : {server.address(), u"ftp://a.example"_s, u"feed.json"_s,
                                   u"https:///feed.json"_s, u"https://a.example:x"_s}) {
        HttpsReleaseFeed feed(address);
        EXPECT_EQ(ask(feed), insecure) << address.toStdString();
    }
    EXPECT_TRUE(server.requests.isEmpty());
    HttpsReleaseFeed secure(server.address("https"));
    EXPECT_EQ(ask(secure), insecure);
    EXPECT_FALSE(server.requests.join().contains("feed.json"));
    HttpsReleaseFeed none{QString()};
    EXPECT_EQ(ask(none), noFeed);
}

TEST_F(HttpsReleaseFeedTest, FollowsRedirectsSomeWayAndNotIntoTheClear) {
    redirectTo("/feed.json");
    EXPECT_EQ(ask(), refused);
    EXPECT_EQ(server.requests, QByteArrayList(1 + kLimits.redirects, server.requests.value(0)));
    for (const char* target : {"http://192.0.2.1/", "http://localhost/", "file:///etc/hostname",
                               "https://somebody:secret@192.0.2.1/", "//192.0.2.1/"}) {
        redirectTo(target);
        EXPECT_EQ(ask(), insecure) << target;
    }
    FeedServer other;
    other.answer = kOk + "\r\n" + kFeed;
    redirectTo(other.address().toLatin1());
    EXPECT_EQ(ask(), std::nullopt);
}

TEST_F(HttpsReleaseFeedTest, TakesNoAnswerThatIsNotWholeAndOfReasonableSize) {
    const std::pair<QByteArray, ReleaseFeedFailure> answers[]{
        {"", unreachable},
        {"SSH-2.0-server\r\n", unreachable},
        {kOk + "Content-Length: 999\r\n\r\n" + kFeed, unreachable},
        {"HTTP/1.1 404 Not Found\r\n\r\n" + kFeed, refused},
        {"HTTP/1.1 204 No Content\r\n\r\n", refused},
        {kOk + "\r\n<html>Sign in first</html>", nonsense},
        {kOk + "\r\n" + kFeed + QByteArray(kLimits.bytes, ' '), nonsense},
    };
    for (const auto& [bytes, failure] : answers) {
        server.answer = bytes;
        EXPECT_EQ(ask(), failure) << bytes.left(80).constData();
    }
    server.hangsUp = false;
    server.answer = kOk + "Content-Length: 9000000000\r\n\r\n";
    EXPECT_EQ(ask(), nonsense) << "without waiting for it";
}

TEST_F(HttpsReleaseFeedTest, IsNotKeptWaiting) {
    server.hangsUp = false;
    EXPECT_EQ(ask({50ms, 1h, 64, 5}), tooSlow);
    server.answer = kOk + "\r\n";
    EXPECT_EQ(ask({1h, 50ms, 64, 5}), tooSlow);
}

TEST_F(HttpsReleaseFeedTest, HangsUpWhenNobodyWantsToKnowAnyMore) {
    server.hangsUp = false;
    auto feed = std::make_unique<HttpsReleaseFeed>(server.address(), kLimits,
                                                   ReleaseFeedTransport::httpOnLoopbackToo);
    for (int question = 1; question <= 2; ++question) {
        feed->newestRelease(); // ends the one before
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == question; }, 20'000));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.ended == 1; }, 20'000));
    feed.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.ended == 2; }, 20'000));
}

} // namespace
} // namespace zenlot
