#pragma once

#include <QTcpServer>
#include <QTcpSocket>

namespace quorvane::testing {

// A one-page web server on 127.0.0.1: every path answers a red page, /missing a 404.
class PageServer : public QTcpServer
{
public:
    PageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    const QByteArray request = s->readAll();
                    // Only the request's start is checked, so any GET path beginning with /missing
                    // gets the 404, with the same body either way.
                    const bool missing = request.startsWith("GET /missing");
                    const QByteArray body =
                        "<html><body style='margin:0;background:#d02020'>panel</body></html>";
                    s->write(
                        QByteArray(missing ? "HTTP/1.0 404 Not Found\r\n" : "HTTP/1.0 200 OK\r\n") +
                        "Content-Type: text/html\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path));
    }
};

} // namespace quorvane::testing
