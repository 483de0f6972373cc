#include "media/web_engine_loader.h"

#include "media/program_plugin.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <unistd.h>

QT_BEGIN_NAMESPACE
// Qt's own setter of the context every shared OpenGL context shares with (exported by Qt GUI,
// which makes that context at start-up only when asked before the application exists).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace quorvane::media {

namespace {

// Qt WebEngine hands its pages to Qt through OpenGL contexts that share with one global
// context. Made here, just before the engine loads, rather than at start-up, so the client
// pays for an OpenGL stack only once a panel shows a page. Without OpenGL the context stays
// invalid and the engine draws in software.
void ShareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext() || !qobject_cast<QGuiApplication *>(qApp))
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto *context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

WebEnginePlugin *WebEngine()
{
    static WebEnginePlugin *engine = []() -> WebEnginePlugin * {
        // Chromium will not start its sandbox for root (as in CI), and without the flag it
        // would not start at all: as root, and only then, the panels run without it, whatever
        // other flags are given.
        if (::geteuid() == 0) {
            const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
            if (!flags.split(' ').contains("--no-sandbox"))
                qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                        flags.isEmpty() ? QByteArray("--no-sandbox") : flags + " --no-sandbox");
        }
        ShareOpenGLContexts();
        return LoadProgramPlugin<WebEnginePlugin>(kWebEnginePluginFile, "web browser");
    }();
    return engine;
}

} // namespace quorvane::media
