/*
 * Creates the prop plug-in through one process-wide factory slot and implements the recording fake
 * used by tests. createPropPlugin uses the slot when a ScopedPropPluginFactory has filled it, else
 * loads from the plug-in folder. Each fake member formats its call and arguments as one line and
 * hands it to record, which appends it to calls and then runs onCall. The fake's answers come from
 * the result fields and queues a test sets beforehand.
 */
#include "platform/prop_plugin.h"

#include "platform/prop_plugin_loader.h"

#include <utility>

namespace quorvane::platform {

namespace {

// Function-local static, so the slot is built on first use; it stays empty until a
// ScopedPropPluginFactory installs a factory.
PropPluginFactory &factory()
{
    static PropPluginFactory f;
    return f;
}

// Booleans show in call lines as 1 or 0, for instance "InitShowNext 1".
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

std::unique_ptr<PropPlugin> createPropPlugin(const QString &progId)
{
    // An installed factory's answer is returned even when it is null; the folder is then not
    // searched.
    if (factory())
        return factory()(progId);
    return LoadPropPlugin(PropPluginFolder(), progId);
}

// Keeps the factory it replaces so scopes nest: the destructor puts back the previous one, which
// is empty for the outermost scope.
ScopedPropPluginFactory::ScopedPropPluginFactory(PropPluginFactory f)
    : previous_(std::exchange(factory(), std::move(f)))
{
}

ScopedPropPluginFactory::~ScopedPropPluginFactory()
{
    factory() = std::move(previous_);
}

void FakePropPlugin::record(const QString &call)
{
    calls.push_back(call);
    // Runs after the append, so the callback already finds its own call in calls.
    if (onCall)
        onCall(call);
}

int FakePropPlugin::count(const QString &name) const
{
    // Counts exact matches and lines that start with name plus a space, so count("ShowGif")
    // matches "ShowGif 2 1" but not a longer name such as "ShowGifX".
    int n = 0;
    for (const QString &c : calls)
        if (c == name || c.startsWith(name + QLatin1Char(' ')))
            ++n;
    return n;
}

bool FakePropPlugin::Initdll(QString &userName, QString &, const QString &mode, int32_t,
                             const QString &variant, int16_t &scaleMode, int16_t &startArg)
{
    // The credential stays out of the record of calls.
    record(QStringLiteral("Initdll %1 %2 %3 %4 %5")
               .arg(userName, mode, variant)
               .arg(scaleMode)
               .arg(startArg));
    return initdllResult;
}

bool FakePropPlugin::GetBaoInfo(BaoInfo &)
{
    record(QStringLiteral("GetBaoInfo"));
    return baoInfoResult;
}

void FakePropPlugin::Rec_MSG(std::span<uint8_t> msg)
{
    received.emplace_back(reinterpret_cast<const char *>(msg.data()), qsizetype(msg.size()));
    // Records byte 3 of the record, or -1 when the record is 3 bytes or shorter.
    record(QStringLiteral("Rec_MSG %1").arg(msg.size() > 3 ? msg[3] : -1));
}

int32_t FakePropPlugin::CheckSendBuff()
{
    record(QStringLiteral("CheckSendBuff"));
    return int32_t(sendItems.size());
}

void FakePropPlugin::GetSendBuff(QImage &picture, QString &text, QByteArray &rec, int16_t &kind,
                                 std::vector<int32_t> &a, std::vector<int32_t> &b)
{
    // With nothing queued, every output keeps the caller's value, and the line records the kind
    // that was passed in.
    if (!sendItems.empty()) {
        SendItem item = std::move(sendItems.front());
        sendItems.pop_front();
        picture = item.picture;
        text = item.text;
        rec = item.record;
        kind = item.kind;
        a = item.a;
        b = item.b;
    }
    record(QStringLiteral("GetSendBuff %1").arg(kind));
}

int16_t FakePropPlugin::GetScoreInfo(QStringList &names, std::vector<double> &values,
                                     QStringList &texts)
{
    // The outputs are filled only when the answer is 1.
    if (scoreInfoResult == 1) {
        names = scoreNames;
        values = scoreValues;
        texts = scoreTexts;
    }
    record(QStringLiteral("GetScoreInfo"));
    return scoreInfoResult;
}

void FakePropPlugin::InitShowEnd()
{
    record(QStringLiteral("InitShowEnd"));
}

void FakePropPlugin::InitShowNext(bool newHand)
{
    record(QStringLiteral("InitShowNext ") + flag(newHand));
}

void FakePropPlugin::ShowGif(int16_t which, bool on)
{
    record(QStringLiteral("ShowGif %1 ").arg(which) + flag(on));
}

void FakePropPlugin::rec_state(int16_t code, bool on, int32_t extra)
{
    record(QStringLiteral("rec_state %1 ").arg(code) + flag(on) + QStringLiteral(" %1").arg(extra));
}

bool FakePropPlugin::SetUserinfo(QString &username, QString &name, uint8_t &seat, int16_t &rel,
                                 bool member, uint8_t &sex, QString &bracketTitle, QString &face)
{
    record(QStringLiteral("SetUserinfo %1 %2 %3 %4 %5 %6 %7 %8")
               .arg(username, name)
               .arg(seat)
               .arg(rel)
               .arg(flag(member))
               .arg(sex)
               .arg(bracketTitle, face));
    return setUserinfoResult;
}

void FakePropPlugin::ClearUser(int16_t seat)
{
    record(QStringLiteral("ClearUser %1").arg(seat));
}

void FakePropPlugin::SetKeyDown(int16_t keyCode)
{
    record(QStringLiteral("SetKeyDown %1").arg(keyCode));
}

void FakePropPlugin::setbankstate(int16_t state)
{
    record(QStringLiteral("setbankstate %1").arg(state));
}

void FakePropPlugin::FixBuffPos()
{
    record(QStringLiteral("FixBuffPos"));
}

bool FakePropPlugin::ShowDwVideo(int16_t index, bool show, int16_t extra)
{
    record(QStringLiteral("ShowDwVideo %1 ").arg(index) + flag(show) +
           QStringLiteral(" %1").arg(extra));
    return showDwVideoResult;
}

void FakePropPlugin::UpdataMyProp(bool on)
{
    record(QStringLiteral("UpdataMyProp ") + flag(on));
}

void FakePropPlugin::InitExit(int16_t &f)
{
    record(QStringLiteral("InitExit %1").arg(f));
}

} // namespace quorvane::platform
