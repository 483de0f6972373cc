#include "table_files.h"

#include "core/gbk.h"
#include "tools/server/stand_in_phrases.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace quorvane::lobby {

namespace {

bool WriteIfMissing(const QString &path, const QByteArray &bytes)
{
    if (QFile::exists(path))
        return true;
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and only commit() puts it in place, so a failed open or
    // a short write leaves no partial file behind.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

} // namespace

QByteArray StandInRules()
{
    const QString text =
        QStringLiteral("一、基本规则\r\n"
                       "四人一桌，每人29张牌，先出完手中牌的玩家获胜。庄家先出牌，其余玩家按顺序压"
                       "牌或不出。\r\n\r\n"
                       "二、百搭牌\r\n"
                       "开局翻出一张牌，其后一张为百搭牌，可以当作任意一张牌使用。\r\n\r\n"
                       "三、牌型\r\n"
                       "单张、对子、三张、顺子、连对、飞机等；炸弹可以压过任何普通牌型，"
                       "每出一个炸弹本局倍数加倍，最高64倍。\r\n\r\n"
                       "四、结算\r\n"
                       "输家按底注乘以本局倍数付给赢家；一张牌也没有出的玩家付双倍。\r\n\r\n"
                       "五、道具与奖池\r\n"
                       "每局结束后打开宝箱领取道具奖励；点燃香烟的赢家参加奖池抽奖。");
    return gbk::encode(text);
}

QByteArray StandInChatIni()
{
    QString ini;
    for (int list = 1; list <= 2; ++list) {
        const QStringList phrases = server::StandInPhrases(list);
        // Each list becomes its own section with a count, e.g. list 1 with three phrases gives
        // [Phrase1], num=3, then the keys 1 to 3.
        ini += QStringLiteral("[Phrase%1]\r\nnum=%2\r\n").arg(list).arg(phrases.size());
        for (qsizetype i = 0; i < phrases.size(); ++i)
            ini += QStringLiteral("%1=%2\r\n").arg(i + 1).arg(phrases.at(i));
        ini += QStringLiteral("\r\n");
    }
    return gbk::encode(ini);
}

QByteArray StandInJadeTasks()
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<jade>\n"
        "  <rank n=\"3\">\n"
        "    <lvl1 color=\"65280\" mutiple=\"1\"/>\n"
        "    <lvl2 color=\"16776960\" mutiple=\"2\"/>\n"
        "    <lvl3 color=\"255\" mutiple=\"5\"/>\n"
        "  </rank>\n"
        "  <task n=\"3\">\n"
        "    <task_1 id=\"1\" des=\"赢一局\" des2=\"在任意房间赢得一局\" prize=\"3:2\"/>\n"
        "    <task_2 id=\"2\" des=\"打出炸弹\" des2=\"一局中打出一个炸弹\" prize=\"3:5\"/>\n"
        "    <task_3 id=\"3\" des=\"连赢三局\" des2=\"连续赢得三局\" prize=\"3:10;1:1\"/>\n"
        "  </task>\n</jade>\n");
    return xml.toUtf8();
}

bool ProvideTableFiles(const QString &clientFolder)
{
    if (clientFolder.isEmpty() || !QDir(clientFolder).exists())
        return false;
    const QDir dir(clientFolder);
    // The && chain stops at the first failure, so a file that cannot be written keeps the later
    // ones from being tried at all.
    return WriteIfMissing(dir.filePath(QStringLiteral("rule.ini")), StandInRules()) &&
           WriteIfMissing(dir.filePath(QStringLiteral("chat.ini")), StandInChatIni()) &&
           WriteIfMissing(dir.filePath(QStringLiteral("jadetask.xml")), StandInJadeTasks());
}

} // namespace quorvane::lobby
