#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>

// A very small HTTP server on 127.0.0.1 for the files the table hands out by address: the
// match configuration and the pages of the table's web panels. GET of a known path answers
// 200 with its bytes, anything else 404. Each answer closes its connection.
namespace quorvane::server {

class TableHttp : public QObject
{
    Q_OBJECT
public:
    explicit TableHttp(QObject *parent = nullptr);

    // Serves `body` at /PATH with its content type.
    void addFile(const QString &path, const QByteArray &contentType, const QByteArray &body);
    bool listen();
    // A file's address, http://127.0.0.1:PORT/PATH.
    QString url(const QString &path) const;
    // Called once for every answered request: the path asked for, and whether it was served.
    std::function<void(const QString &path, bool served)> onRequest;

private:
    struct File
    {
        QByteArray contentType, body;
    };
    void onNewConnection();

    QHash<QString, File> files_;
    QTcpServer server_;
};

// The stand-in match configuration: one all-day match of ours, its fee and prizes in gold
// and cigarettes (goods 3).
QByteArray StandInMatchConfig(int32_t matchId);

// The pages of the table's two web panels: the one in the table's frame, and the one the
// seat-change show opens (`gamead`).
QByteArray StandInWebPage(bool gamead);

} // namespace quorvane::server
