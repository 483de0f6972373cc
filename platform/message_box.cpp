/*
 * Routes a message box to one of three places. An installed sink comes first. A headless run gets
 * one line on standard error. Otherwise a modal Qt dialog is shown. A missing title becomes the
 * application name, or "quorvane" when that name is empty.
 */
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace quorvane::platform {

namespace {
MessageBoxSink installedSink;

bool headless()
{
    // Headless means there is no GUI application, or the offscreen platform is in use.
    return !qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ||
           QGuiApplication::platformName() == QLatin1String("offscreen");
}
} // namespace

QString DefaultMessageBoxTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("quorvane") : name;
}

void MessageBox(const QString &text, const std::optional<QString> &title)
{
    const ShownMessageBox box{title.value_or(DefaultMessageBoxTitle()), text};
    if (installedSink) {
        installedSink(box);
        return;
    }
    if (headless()) {
        const QByteArray line =
            QStringLiteral("messagebox: %1: %2\n").arg(box.title, box.text).toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
        return;
    }
    QMessageBox dialog(QMessageBox::NoIcon, box.title, box.text, QMessageBox::Ok);
    dialog.exec();
}

ScopedMessageBoxSink::ScopedMessageBoxSink(MessageBoxSink sink) : previous_(installedSink)
{
    // The previous sink is restored when the guard ends, so nested captures unwind in reverse
    // order.
    installedSink = std::move(sink);
}

ScopedMessageBoxSink::~ScopedMessageBoxSink()
{
    installedSink = previous_;
}

} // namespace quorvane::platform
