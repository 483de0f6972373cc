#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>

// A very small HTTP server on 127.0.0.1 that serves one file, the table's match
// configuration: GET of its path answers 200 with the bytes, anything else 404. Each
// answer closes its connection.
namespace quorvane::server {

class ConfigHttp : public QObject
{
    Q_OBJECT
public:
    ConfigHttp(QString path, QByteArray body, QObject *parent = nullptr);

    bool listen();
    // The file's address, http://127.0.0.1:PORT/PATH.
    QString url() const;
    // Called once for every answered request: true when the file was served.
    std::function<void(bool served)> onRequest;

private:
    void onNewConnection();

    QString path_;
    QByteArray body_;
    QTcpServer server_;
};

// The stand-in match configuration: one all-day match of ours, its fee and prizes in gold
// and cigarettes (goods 3).
QByteArray StandInMatchConfig(int32_t matchId);

} // namespace quorvane::server
