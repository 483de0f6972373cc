/*
 * Turns a script's text into Steps and provides the helpers the runner uses to build and check
 * records. ParseScript splits the text into lines, Words splits each line into words, and
 * ParseLine picks the step kind from the first word, with Rest reading the field and option words
 * of send and expect and Value turning each field value into bytes. The first bad line stops
 * parsing and yields its 1-based line number and a reason. BuildRecord lays a send step's command
 * and fields into a record, and Matches compares a received record against an expect step's
 * command and fields.
 */
#include "script.h"

#include "core/gbk.h"

#include <QHash>
#include <QStringList>

namespace quorvane::server {

namespace {

const QHash<QString, int> &CommandNames()
{
    // Built once on first use; a command missing from this table may still be given as a number.
    static const QHash<QString, int> names = {
        {QStringLiteral("hand-start"), cmd::CMD_HAND_START},
        {QStringLiteral("table-state"), cmd::CMD_TABLE_STATE},
        {QStringLiteral("seat-name"), cmd::CMD_SEAT_NAME},
        {QStringLiteral("banker"), cmd::CMD_BANKER_DICE},
        {QStringLiteral("seat-play"), cmd::CMD_SEAT_PLAY},
        {QStringLiteral("action"), cmd::CMD_ACTION},
        {QStringLiteral("reveal"), cmd::CMD_HAND_REVEAL},
        {QStringLiteral("result"), cmd::CMD_HAND_RESULT},
        {QStringLiteral("animation"), cmd::CMD_ANIMATION},
        {QStringLiteral("leave"), cmd::CMD_LEAVE},
        {QStringLiteral("login"), cmd::CMD_LOGIN},
        {QStringLiteral("chat"), cmd::CMD_CHAT},
        {QStringLiteral("users"), cmd::CMD_TABLE_USERS},
        {QStringLiteral("quit"), cmd::CMD_QUIT_IN_COUNTDOWN},
        {QStringLiteral("user-left"), cmd::CMD_USER_LEFT},
        {QStringLiteral("ready"), cmd::CMD_PLAYER_READY},
        {QStringLiteral("keep-alive"), cmd::CMD_KEEP_ALIVE},
        {QStringLiteral("reconnect"), cmd::CMD_RECONNECT},
        {QStringLiteral("reconnect-state"), cmd::CMD_RECONNECT_STATE},
        {QStringLiteral("prop-info"), cmd::CMD_PROP_INFO},
        {QStringLiteral("prop"), cmd::CMD_PROP},
        {QStringLiteral("prop-score"), cmd::CMD_PROP_SCORE},
        {QStringLiteral("match-table"), cmd::CMD_MATCH_TABLE},
    };
    return names;
}

// Splits a line into words; a double-quoted part (with \" and \\) stays in its word.
std::optional<QStringList> Words(const QString &line, QString *why)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Inside quotes a backslash and the character after it are both kept, and the closing
        // quote ends quoting but not the word; Value later removes the quotes and escapes.
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                word += QLatin1Char('\\');
                word += line.at(++i);
            } else {
                word += c;
                if (c == QLatin1Char('"'))
                    quoted = false;
            }
            continue;
        }
        // A # outside quotes starts a comment that runs to the end of the line.
        if (c == QLatin1Char('#'))
            break;
        if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        word += c;
        // A quote may open mid-word, so @4="a b" stays one word despite its space.
        if (c == QLatin1Char('"'))
            quoted = true;
    }
    if (quoted) {
        *why = QStringLiteral("unterminated quote");
        return std::nullopt;
    }
    if (inWord)
        words << word;
    return words;
}

std::optional<qint64> Number(const QString &text)
{
    bool ok = false;
    // A 0x or 0X prefix reads hexadecimal, anything else decimal; a leading minus parses, and
    // callers reject negative values where they must.
    const qint64 v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                         ? text.mid(2).toLongLong(&ok, 16)
                         : text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<QByteArray> Hex(const QString &text)
{
    // Two digits per byte, so an odd length is rejected: 0a1 fails, while 0a1b gives the bytes
    // 0x0a and 0x1b.
    if (text.size() % 2 != 0)
        return std::nullopt;
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        bool ok = false;
        const int v = text.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        out.append(char(v));
    }
    return out;
}

QByteArray Int(quint64 v, int n, bool bigEndian)
{
    QByteArray out(n, 0);
    for (int i = 0; i < n; ++i) {
        // Byte i holds bits 8i to 8i+7: for v 0x1234 and n 2, little-endian gives 34 12 and
        // big-endian 12 34.
        const char b = char((v >> (8 * i)) & 0xFF);
        out[bigEndian ? n - 1 - i : i] = b;
    }
    return out;
}

std::optional<QByteArray> Value(const QString &v, QString *why)
{
    // Quoted text becomes GBK bytes: the quotes are dropped and a backslash keeps only the next
    // character, so "a\"b" gives a"b.
    if (v.startsWith(QLatin1Char('"'))) {
        if (v.size() < 2 || !v.endsWith(QLatin1Char('"'))) {
            *why = QStringLiteral("bad text %1").arg(v);
            return std::nullopt;
        }
        QString text;
        for (qsizetype i = 1; i + 1 < v.size(); ++i) {
            if (v.at(i) == QLatin1Char('\\') && i + 2 < v.size())
                ++i;
            text += v.at(i);
        }
        return gbk::encode(text);
    }
    const qsizetype colon = v.indexOf(QLatin1Char(':'));
    // A bare number stands for a single byte and must lie from 0 to 255.
    if (colon < 0) {
        const auto n = Number(v);
        if (!n || *n < 0 || *n > 255) {
            *why = QStringLiteral("not a byte: %1").arg(v);
            return std::nullopt;
        }
        return QByteArray(1, char(*n));
    }
    const QString kind = v.left(colon), arg = v.mid(colon + 1);
    if (kind == QLatin1String("hex")) {
        // hex: needs at least one byte; an empty argument is rejected like bad digits.
        if (auto h = Hex(arg); h && !h->isEmpty())
            return h;
        *why = QStringLiteral("bad hex %1").arg(arg);
        return std::nullopt;
    }
    const auto n = Number(arg);
    if (!n || *n < 0) {
        *why = QStringLiteral("bad number %1").arg(arg);
        return std::nullopt;
    }
    struct IntKind
    {
        const char *name;
        int bytes;
        bool big;
    };
    static const IntKind kinds[] = {
        {"be16", 2, true}, {"le16", 2, false}, {"be32", 4, true}, {"le32", 4, false}};
    for (const IntKind &k : kinds) {
        if (kind == QLatin1String(k.name)) {
            // Any bit above the width rejects the value: 0x10000 does not fit be16 or le16 but
            // fits be32 and le32.
            if (quint64(*n) >> (8 * k.bytes)) {
                *why = QStringLiteral("%1 does not fit %2").arg(arg, kind);
                return std::nullopt;
            }
            return Int(quint64(*n), k.bytes, k.big);
        }
    }
    // zeros:N gives N zero bytes, from 1 up to a whole record; every other kind ends here as a bad
    // value.
    if (kind == QLatin1String("zeros") && *n >= 1 && *n <= qint64(kGameMsgSize))
        return QByteArray(int(*n), 0);
    *why = QStringLiteral("bad value %1").arg(v);
    return std::nullopt;
}

std::optional<int> Command(const QString &word, bool allowAny, QString *why)
{
    // any is allowed only for expect and becomes -1, which Matches treats as every command.
    if (allowAny && word == QLatin1String("any"))
        return -1;
    // Names are tried first; a word that is not a known name must be a number from 0 to 255.
    if (const int n = CommandNumber(word); n >= 0)
        return n;
    if (const auto n = Number(word); n && *n >= 0 && *n <= 255)
        return int(*n);
    *why = QStringLiteral("unknown command %1").arg(word);
    return std::nullopt;
}

std::optional<int> Millis(const QString &word, QString *why)
{
    const auto n = Number(word);
    // Times run from 0 to one hour, in ms.
    if (!n || *n < 0 || *n > 3600 * 1000) {
        *why = QStringLiteral("bad time %1").arg(word);
        return std::nullopt;
    }
    return int(*n);
}

// Parses the words after a send or expect command: fields and options.
bool Rest(Step &step, const QStringList &w, qsizetype from, QString *why)
{
    for (qsizetype i = from; i < w.size(); ++i) {
        const QString &word = w.at(i);
        if (word.startsWith(QLatin1Char('@'))) {
            const qsizetype eq = word.indexOf(QLatin1Char('='));
            // A field is @OFFSET=VALUE; eq > 1 demands at least one character of offset, so @=1
            // and a word with no = both fail.
            const auto offset = eq > 1 ? Number(word.mid(1, eq - 1)) : std::nullopt;
            if (!offset || *offset < 0 || *offset >= qint64(kGameMsgSize)) {
                *why = QStringLiteral("bad field %1").arg(word);
                return false;
            }
            const auto bytes = Value(word.mid(eq + 1), why);
            if (!bytes)
                return false;
            // The end is checked after Value because the value's length is only known then: a
            // 4-byte value at offset 10 must fit through byte 13.
            if (size_t(*offset) + size_t(bytes->size()) > kGameMsgSize) {
                *why = QStringLiteral("field %1 runs past byte 271").arg(word);
                return false;
            }
            step.fields.push_back({size_t(*offset), *bytes});
            continue;
        }
        const bool hasArg = i + 1 < w.size();
        // Options are tied to the step kind: within only for expect, split and every only for
        // send; any other word, or an option with no argument after it, is an error.
        if (word == QLatin1String("within") && step.kind == Step::Kind::Expect && hasArg) {
            const auto ms = Millis(w.at(++i), why);
            if (!ms)
                return false;
            step.ms = *ms;
        } else if (word == QLatin1String("split") && step.kind == Step::Kind::Send && hasArg) {
            // Piece sizes are comma-separated, each from 1 to a record's size; a second split word
            // appends to the first list.
            for (const QString &part : w.at(++i).split(QLatin1Char(','))) {
                const auto n = Number(part);
                if (!n || *n < 1 || *n > qint64(kGameMsgSize)) {
                    *why = QStringLiteral("bad piece size %1").arg(part);
                    return false;
                }
                step.split.push_back(int(*n));
            }
        } else if (word == QLatin1String("every") && step.kind == Step::Kind::Send && hasArg) {
            const auto ms = Millis(w.at(++i), why);
            if (!ms)
                return false;
            step.everyMs = *ms;
        } else {
            *why = QStringLiteral("unexpected %1").arg(word);
            return false;
        }
    }
    return true;
}

std::optional<Step> ParseLine(const QStringList &w, QString *why)
{
    Step step;
    const QString &verb = w.at(0);
    // Accepts either nothing after position from or exactly within MS; within 5 x and a lone
    // within both fail.
    auto within = [&](qsizetype from) {
        if (w.size() == from)
            return true;
        if (w.size() == from + 2 && w.at(from) == QLatin1String("within")) {
            const auto ms = Millis(w.at(from + 1), why);
            if (ms)
                step.ms = *ms;
            return ms.has_value();
        }
        *why = QStringLiteral("expected: within MS");
        return false;
    };
    if (verb == QLatin1String("accept")) {
        step.kind = Step::Kind::Accept;
        if (!within(1))
            return std::nullopt;
    } else if (verb == QLatin1String("expect-close")) {
        step.kind = Step::Kind::ExpectClose;
        if (!within(1))
            return std::nullopt;
    } else if (verb == QLatin1String("close")) {
        step.kind = Step::Kind::Close;
        if (w.size() != 1) {
            *why = QStringLiteral("close takes nothing");
            return std::nullopt;
        }
    } else if (verb == QLatin1String("wait")) {
        step.kind = Step::Kind::Wait;
        const auto ms = w.size() == 2 ? Millis(w.at(1), why) : std::nullopt;
        if (!ms) {
            // why is still empty when the word count is wrong, so the generic message fills it; a
            // bad number keeps the reason Millis gave.
            if (why->isEmpty())
                *why = QStringLiteral("expected: wait MS");
            return std::nullopt;
        }
        step.ms = *ms;
    } else if (verb == QLatin1String("ignore")) {
        step.kind = Step::Kind::Ignore;
        if (w.size() < 2) {
            *why = QStringLiteral("ignore what?");
            return std::nullopt;
        }
        for (qsizetype i = 1; i < w.size(); ++i) {
            // Unlike expect, ignore does not accept any, only names or numbers.
            const auto c = Command(w.at(i), false, why);
            if (!c)
                return std::nullopt;
            step.commands.push_back(*c);
        }
    } else if (verb == QLatin1String("raw")) {
        step.kind = Step::Kind::Raw;
        // raw joins any number of hex words, so raw 0a0b 0c gives three bytes; the result must
        // hold at least one.
        for (qsizetype i = 1; i < w.size(); ++i) {
            const auto h = Hex(w.at(i));
            if (!h) {
                *why = QStringLiteral("bad hex %1").arg(w.at(i));
                return std::nullopt;
            }
            step.raw += *h;
        }
        if (step.raw.isEmpty()) {
            *why = QStringLiteral("raw needs bytes");
            return std::nullopt;
        }
    } else if (verb == QLatin1String("send") || verb == QLatin1String("expect")) {
        step.kind = verb == QLatin1String("send") ? Step::Kind::Send : Step::Kind::Expect;
        if (w.size() < 2) {
            *why = QStringLiteral("%1 which command?").arg(verb);
            return std::nullopt;
        }
        // step.command is set only after both the command and the rest have parsed.
        const auto c = Command(w.at(1), step.kind == Step::Kind::Expect, why);
        if (!c || !Rest(step, w, 2, why))
            return std::nullopt;
        step.command = *c;
    } else {
        *why = QStringLiteral("unknown step %1").arg(verb);
        return std::nullopt;
    }
    return step;
}

} // namespace

int CommandNumber(const QString &name)
{
    // Unknown names give -1, which callers read as not a name.
    return CommandNames().value(name, -1);
}

std::optional<Script> ParseScript(const QString &text, ParseError *error)
{
    Script script;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString why;
        const auto words = Words(lines.at(n), &why);
        std::optional<Step> step;
        // Blank and comment-only lines are skipped, but line numbers still count them.
        if (words && words->isEmpty())
            continue;
        if (words)
            step = ParseLine(*words, &why);
        // step stays empty both when Words fails and when ParseLine fails, and why carries the
        // reason from whichever one ran.
        if (!step) {
            if (error)
                *error = {int(n + 1), why};
            return std::nullopt;
        }
        step->line = int(n + 1);
        step->text = lines.at(n).trimmed();
        script.steps.push_back(std::move(*step));
    }
    return script;
}

GameMsg BuildRecord(const Step &step)
{
    GameMsg msg;
    // The command byte is written first, so a field placed over msg::kCmd replaces it; later
    // fields likewise overwrite earlier ones that overlap.
    msg.b[msg::kCmd] = uint8_t(step.command);
    for (const Field &f : step.fields)
        for (qsizetype i = 0; i < f.bytes.size(); ++i)
            msg.b[f.offset + size_t(i)] = uint8_t(f.bytes.at(i));
    return msg;
}

bool Matches(const Step &step, const GameMsg &msg, QString *why)
{
    // A command of -1, from any, skips the command check and leaves only the fields to compare.
    if (step.command >= 0 && msg.b[msg::kCmd] != step.command) {
        if (why)
            *why =
                QStringLiteral("command %1, expected %2").arg(msg.b[msg::kCmd]).arg(step.command);
        return false;
    }
    for (const Field &f : step.fields) {
        // Fields are compared byte by byte and the first difference ends the match, reported by
        // its position and the field's offset.
        for (qsizetype i = 0; i < f.bytes.size(); ++i) {
            const size_t at = f.offset + size_t(i);
            if (msg.b[at] != uint8_t(f.bytes.at(i))) {
                // The values stay out of the report: they may be the credential.
                if (why)
                    *why = QStringLiteral("byte %1 differs (field @%2)").arg(at).arg(f.offset);
                return false;
            }
        }
    }
    return true;
}

} // namespace quorvane::server
