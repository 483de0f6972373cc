/*
 * Turns a chat record the server relays into what the table shows. ChatReceive first sends records
 * with a plug-in mark at byte 236 to the prop plug-in, then reads the text and the sender's name
 * and rewrites info.seat to the sender's seat relative to the own seat. Value(0) chooses the path:
 * a quick phrase gets a bubble and a voice, and an emoticon gets its animation and stops there.
 * Every other record ends as a chat log line and a strip line through LogLine. The emoticon and
 * log paths both set BlinkCount.
 */
#include "net/chat_receive.h"

#include "core/codes.h"
#include "net/record_text.h"

namespace quorvane::net {

namespace {

constexpr size_t kEmoticon = 12;
constexpr size_t kTextFirst = 16;
constexpr size_t kTextLast = 215; // a lead byte here takes byte 216 as its trail
constexpr size_t kSenderFirst = 217;
constexpr size_t kSenderLast = 232;
constexpr size_t kPluginMark = 236; // 32-bit big-endian
// Either value at kPluginMark marks the record as the plug-in's.
constexpr uint32_t kPluginMarks[] = {272, 260};

bool IsPhrase(int kind)
{
    return kind == kChatPhrase1 || kind == kChatPhrase2;
}

// Only ASCII digits and letters pass, so an empty string passes too.
bool LettersAndDigits(const QString &s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')))
            return false;
    }
    return true;
}

// The first seat whose account name is the sender's, an empty one included; 0 when none is.
int SpeakerSeat(const std::array<SeatHand, 4> &custom, const QString &sender)
{
    // A match at seat 0 and no match both give 0, so an unknown sender is handled like the own
    // seat.
    for (int j = 0; j < 4; ++j)
        if (custom[size_t(j)].name == sender)
            return j;
    return 0;
}

// A phrase's bubble and voice for a seat, while the table window is in its normal state.
void ShowPhrase(NetContext &ctx, int seat, const QString &phrase,
                const std::optional<QString> &voice)
{
    // When the hooks have no phrase for the kind and index, or the window is not in its normal
    // state, neither the bubble nor the voice plays.
    if (phrase.isEmpty() || ctx.hooks.view().windowState() != WindowState::Normal)
        return;
    ctx.hooks.ShowPhraseBubble(seat, phrase);
    if (voice && ctx.client.media.VoiceOn)
        ctx.hooks.PlayVoice(ctx.client.media.PkSoundPath + *voice, seat);
}

void ShowEmoticon(NetContext &ctx, int rel, int speaker, int emoticon)
{
    TableState &table = ctx.client.table;
    // Speaker 0 (the own seat or an unmatched sender) gets the 50-coin notice before the range
    // check, so the notice also appears for an emoticon number that shows nothing.
    if (speaker == 0)
        ctx.hooks.AddTalkText(QStringLiteral("您使用动态表情，消耗50金币!"));
    // Only 1 to 18 show; emoticon 5, for example, is resource 672.
    if (emoticon < 1 || emoticon > kEmoticonCount)
        return;
    TableView &view = ctx.hooks.view();
    view.setPicture(Ctl::ucAni_BBQS, speaker, Picture::resource(kEmoticonBase + emoticon));
    view.setVisible(Ctl::ucAni_BBQS, speaker, true);
    view.bringToFront(Ctl::ucAni_BBQS, speaker);
    table.DBQS_flag = true;
    ctx.client.net.DBQS_Tick = 0;
    // Only a record from another seat sets BlinkCount.
    if (rel != 0)
        table.BlinkCount = kChatBlinks;
}

void LogLine(NetContext &ctx, QString text, int rel)
{
    const UserDetail &own = ctx.client.net.Detail[0];
    // The own name is replaced before the optional filter, so the filter already sees "你".
    text = OwnNameAsYou(text, own.bracketTitle, own.username);
    if (ctx.hooks.FilterChatText)
        text = ctx.hooks.FilterChatText(text);
    ctx.hooks.AddChatLogLine(text);
    // The strip gets the text cut at its first NUL and limited to 45 characters; the log keeps the
    // whole line.
    AddStripLine(ctx.hooks.view(), UpToNul(text).left(kStripChars));
    if (rel != 0)
        ctx.client.table.BlinkCount = kChatBlinks;
}

} // namespace

QString PhraseVoiceName(int seatVoice, uint8_t sex, int kind, int index)
{
    // Seat voice 2, sex 1, kind 1 and index 3 give "v2010103.wav"; index 9 gives "…019.wav"; index
    // 12 gives "…0012.wav".
    const QString indexPart =
        index == 9 ? QStringLiteral("9") : QLatin1Char('0') + QString::number(index);
    return QLatin1Char('v') + QString::number(seatVoice) + QLatin1Char('0') + QString::number(sex) +
           (kind == kChatPhrase1 ? QStringLiteral("01") : QStringLiteral("02")) + indexPart +
           QStringLiteral(".wav");
}

std::optional<QString> SpeakerVoiceName(const UserDetail &d, int kind, int index)
{
    // Server texts with any other character give no voice.
    if (!LettersAndDigits(d.voiceText1) || !LettersAndDigits(d.voiceText2))
        return std::nullopt;
    // Texts "a" and "b", sex 1, voice byte 0, kind 2 and index 4 give "vab1000204.wav".
    return QLatin1Char('v') + d.voiceText1 + d.voiceText2 + QString::number(d.sex) +
           QString::number(d.voiceByte) +
           (kind == kChatPhrase1 ? QStringLiteral("0010") : QStringLiteral("0020")) +
           QString::number(index) + QStringLiteral(".wav");
}

QString OwnNameAsYou(const QString &text, const QString &ownTitle, const QString &ownName)
{
    // Before the user list has named the player there is no name to stand for.
    if (ownName.isEmpty())
        return text;
    const QString you = QStringLiteral("你");
    QString out = text;
    // "[VIP]Ann: hi Ann" with title VIP and name Ann first becomes "你: hi Ann"; the search below
    // then turns it into "你: hi 你".
    out.replace(QLatin1Char('[') + ownTitle + QLatin1Char(']') + ownName, you);
    if (out.startsWith(QStringLiteral("系统提示")))
        return out;
    // This is a plain substring search, so the name also matches inside a longer word.
    const qsizetype at = out.indexOf(ownName);
    if (at >= 0)
        out.replace(at, ownName.size(), you);
    return out;
}

void AddStripLine(TableView &view, const QString &line)
{
    // The lower line moves up and the new line goes below it; when only the top line holds text,
    // the new line fills the bottom; an empty strip starts at the top.
    const QStringList lower = view.sysmsgLines(1);
    if (!lower.isEmpty()) {
        view.sysmsgClear(0);
        view.sysmsgAdd(0, lower.first());
        view.sysmsgClear(1);
        view.sysmsgAdd(1, line);
    } else if (!view.sysmsgLines(0).isEmpty()) {
        view.sysmsgClear(1);
        view.sysmsgAdd(1, line);
    } else {
        view.sysmsgClear(0);
        view.sysmsgAdd(0, line);
    }
}

void ChatReceive(NetContext &ctx, RecvHeader &info, GameMsg &msg)
{
    NetState &net = ctx.client.net;
    const auto &custom = ctx.client.hand.custom;

    // The mark is checked first, so a plug-in record never changes info.seat.
    const uint32_t mark = msg.be32(kPluginMark);
    if (mark == kPluginMarks[0] || mark == kPluginMarks[1]) {
        // A plug-in record is not chat: nothing of it shows.
        if (PropLoaded(ctx))
            ctx.PropObj->Rec_MSG(std::span<uint8_t>(msg.b));
        return;
    }

    const QString text = ScannedText(msg, kTextFirst, kTextLast, false);
    const uint8_t ownFlag = custom[0].seat;
    const uint8_t senderFlag = info.seat;
    const int rel = RelativeSeat(senderFlag, ownFlag);
    // From here on info.seat holds the relative seat and no longer the seat flag.
    info.seat = uint8_t(rel);
    const QString sender = SingleByteText(msg, kSenderFirst, kSenderLast);
    // The speaker comes from the name and the relative seat from the flag, so the two can differ.
    const int speaker = SpeakerSeat(custom, sender);
    const int kind = info.Value[0];
    const int index = info.Value[3];

    if (IsPhrase(kind)) {
        const QString phrase = ctx.hooks.QuickPhrase(kind, index);
        const auto &d = net.Detail[size_t(rel)];
        ShowPhrase(ctx, rel, phrase,
                   PhraseVoiceName(ctx.client.chat.SeatVoice[size_t(rel)], d.sex, kind, index));
    } else if (kind == kChatEmoticon) {
        // The emoticon number is byte 12, and the return skips the log line.
        ShowEmoticon(ctx, rel, speaker, msg.b[kEmoticon]);
        return;
    }

    // A client without a seat of its own shows the phrase again at the speaker's seat, in
    // the speaker's own voice.
    if (ownFlag == 0 && rel == 0 && IsPhrase(kind)) {
        const QString phrase = ctx.hooks.QuickPhrase(kind, index);
        ShowPhrase(ctx, speaker, phrase,
                   SpeakerVoiceName(net.Detail[size_t(speaker)], kind, index));
    }
    // The text is cut at its first NUL before LogLine.
    LogLine(ctx, UpToNul(text), rel);
}

} // namespace quorvane::net
