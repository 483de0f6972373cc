// quorvane-floor HOST PORT [WIDTH HEIGHT]: the least a table client can be. It shows a window
// of the table's size, connects to the game server, sends one 272-byte login record (command
// 18) and then sits idle until it is killed.
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTcpSocket>
#include <QWidget>

namespace {

// With QUORVANE_STARTUP_PHASES naming a file, the milliseconds from main() to the window's
// first paint are written there, as the client writes its own.
class FirstPaint : public QObject
{
public:
    FirstPaint() : file_(qEnvironmentVariable("QUORVANE_STARTUP_PHASES")) { clock_.start(); }
    void watch(QWidget &w)
    {
        if (!file_.isEmpty())
            w.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QFile out(file_);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(QByteArray("first paint ") +
                          QByteArray::number(double(clock_.nsecsElapsed()) / 1e6, 'f', 2) + "\n");
        }
        return false;
    }

private:
    QString file_;
    QElapsedTimer clock_;
};

} // namespace

int main(int argc, char **argv)
{
    FirstPaint firstPaint;
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const int width = args.size() > 4 ? args.at(3).toInt() : 1024;
    const int height = args.size() > 4 ? args.at(4).toInt() : 768;

    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(width, height);
    firstPaint.watch(window);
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
