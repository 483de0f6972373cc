// Adding one received chat line to the chat log when it already holds 9 or 999 lines (the
// 10th and the 1,000th line), with the log hidden and with it shown and painted. A chat
// burst at a busy table adds lines one by one; each must cost the same, however long the log.
#include "chat/chat_context.h"
#include "chat/talk_window.h"
#include "core/client.h"
#include "core/line_list.h"
#include "core/text_helpers.h"
#include "net/net_context.h"
#include "platform/socket_control.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace quorvane;

namespace {

// Lines as the table writes them: chat of several lengths (some wrapped) and whispers.
QString ChatLine(int i)
{
    static const QString texts[] = {
        QStringLiteral("电脑一号说道: 快点吧"),
        QStringLiteral("电脑二号说道: 这把牌真好，看我一把打完，大家准备好金币吧哈哈"),
        QStringLiteral("你说道: ok, let us play another hand"),
        QStringLiteral("电脑三号对你说: 等等我"),
    };
    return texts[i % 4] + QString::number(i);
}

struct ChatLog
{
    Client client;
    net::NetContext net{client, std::make_unique<platform::FakeSocketControl>()};
    chat::ChatContext *ctx = chat::InstallChatHooks(net);
    LineList *list() { return ctx->talk().Text1; }

    // Puts the log back to n lines of chat, its end in view.
    void fillTo(int n)
    {
        if (filled_.size() != n) {
            filled_.clear();
            for (int i = 0; filled_.size() < n; ++i)
                filled_ += WrapLines(ChatLine(i), chat::kChatLogWidth);
            filled_ = filled_.mid(0, n);
        }
        list()->clear();
        list()->addItems(filled_);
        list()->scrollToBottom();
        QApplication::processEvents();
    }

private:
    QStringList filled_;
};

// range(0): the number of the line added; range(1): 1 when the log window is shown.
void BM_ChatLogLine(benchmark::State &state)
{
    const int line = int(state.range(0));
    const bool shown = state.range(1) != 0;
    ChatLog log;
    if (shown) {
        log.ctx->talk().show();
        QApplication::processEvents();
    }
    log.fillTo(line - 1);
    const QString text = QStringLiteral("电脑二号说道: 好");
    for (auto _ : state) {
        log.net.hooks.AddChatLogLine(text);
        // The layout and the painting that follow, as the event loop would run them.
        QApplication::processEvents();
        state.PauseTiming();
        log.fillTo(line - 1);
        state.ResumeTiming();
    }
    state.counters["lines"] = double(line);
}

} // namespace

BENCHMARK(BM_ChatLogLine)
    ->ArgNames({"line", "shown"})
    ->Args({10, 0})
    ->Args({1000, 0})
    ->Args({10, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says on every show that it cannot raise windows.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
