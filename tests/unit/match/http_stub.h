/*
 * Serves canned HTTP answers on a loopback port: the constructor starts listening and wires each
 * accepted socket to answer once its request headers are complete. The public fields set the
 * status, body and behaviour of each answer and record what arrived.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace quorvane::match::testing {

// A one-answer HTTP server on 127.0.0.1: every request gets the same status and body, or
// no answer at all when silent.
class HttpStub : public QTcpServer
{
public:
    HttpStub()
    {
        // Port 0 lets the system choose a free port, which url() reads back through serverPort().
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    request += s->readAll();
                    // Bytes pile up until the blank line that ends the headers. request is shared
                    // by every connection and never cleared, so it holds all traffic since
                    // construction. When silent, the request is neither counted nor answered, so
                    // the client waits until its own time-out.
                    if (!request.contains("\r\n\r\n") || silent)
                        return;
                    ++requests;
                    QByteArray head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
                    // With omitLength the client learns the body's end only from the close that
                    // follows.
                    if (!omitLength)
                        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
                    s->write(head + "\r\n" + body);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
    }

    QByteArray status = "200 OK";
    QByteArray body;
    bool silent = false;
    bool omitLength = false;
    QByteArray request;
    int requests = 0;
};

} // namespace quorvane::match::testing
