// quorvane-floor HOST PORT [WIDTH HEIGHT]: the least a table client can be. It shows a window
// of the table's size, connects to the game server, sends one 272-byte login record (command
// 18) and then sits idle until it is killed.
#include <QApplication>
#include <QByteArray>
#include <QTcpSocket>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const int width = args.size() > 4 ? args.at(3).toInt() : 1024;
    const int height = args.size() > 4 ? args.at(4).toInt() : 768;

    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(width, height);
    window.show();

    QTcpSocket socket;
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&socket] {
        QByteArray record(272, '\0');
        record[3] = 18;
        socket.write(record);
    });
    socket.connectToHost(args.at(1), quint16(args.at(2).toUInt()));
    return app.exec();
}
