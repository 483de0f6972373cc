/*
 * Checks the MD5 helpers against the RFC 1321 test suite and against QCryptographicHash as a
 * reference. Md5OfString digests the GBK bytes of its text, Md5OfBytes digests raw bytes, and
 * Md5OfFile digests a file's contents. The Md5 class takes data in pieces through feed() and gives
 * the 16-byte digest from finish(). Each of them must agree with the reference.
 */
#include "core/md5.h"

#include "core/gbk.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace quorvane;

namespace {
QString reference(const QByteArray &bytes)
{
    // Produces lower-case hex, the form the helpers return.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
} // namespace

TEST(Md5, Rfc1321Suite)
{
    const std::pair<const char *, const char *> suite[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [text, digest] : suite)
        EXPECT_EQ(Md5OfString(text), digest) << text;
    EXPECT_EQ(Md5OfBytes(QByteArray()), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, EmptyTextGivesNoDigest)
{
    // Empty bytes give the digest of no data, but empty text gives an empty string.
    EXPECT_EQ(Md5OfString(""), "");
}

TEST(Md5, TextIsDigestedAsGbk)
{
    const QString mixed = QString::fromUtf8("中a文b");
    EXPECT_EQ(Md5OfString(QString::fromUtf8("中")), Md5OfBytes(QByteArray::fromHex("d6d0")));
    EXPECT_EQ(Md5OfString(mixed), Md5OfBytes(gbk::encode(mixed)));
    // A character that GBK lacks is digested as '?'.
    EXPECT_EQ(Md5OfString(QString::fromUtf8("😀")), Md5OfString("?"));
}

TEST(Md5, LengthsAroundTheBlockBoundaryMatchQt)
{
    // MD5 padding adds a 0x80 byte and an 8-byte length, so 56 or more bytes in the last block
    // need one more block; these lengths sit on both sides of 56 and 64.
    for (int n : {1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000}) {
        const QByteArray data(n, 'x');
        EXPECT_EQ(Md5OfBytes(data), reference(data)) << n;
    }
}

TEST(Md5, RandomDataMatchesQtAndIncrementalFeeding)
{
    // A fixed seed makes the random data the same on every run.
    QRandomGenerator rng(1321);
    for (int round = 0; round < 50; ++round) {
        QByteArray data(int(rng.bounded(5000)), Qt::Uninitialized);
        for (auto &c : data)
            c = char(rng.bounded(256));
        EXPECT_EQ(Md5OfBytes(data), reference(data));

        Md5 md5;
        for (qsizetype at = 0; at < data.size();) {
            // Pieces run from 0 to 129 bytes, so both empty feeds and pieces that cross the
            // 64-byte blocks occur.
            const qsizetype take = std::min<qsizetype>(rng.bounded(130), data.size() - at);
            md5.feed({reinterpret_cast<const uint8_t *>(data.constData()) + at, size_t(take)});
            at += take;
        }
        const auto digest = md5.finish();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(digest.data()), 16).toHex(),
                  reference(data).toLatin1());
    }
}

TEST(Md5, Files)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    };
    for (int n : {0, 55, 56, 57, 64}) {
        const QByteArray content(n, char('a' + n % 26));
        EXPECT_EQ(Md5OfFile(write(QString::number(n), content)), reference(content)) << n;
    }
    // What cannot be read counts as zero bytes: none for a missing file or a folder.
    EXPECT_EQ(Md5OfFile(dir.filePath("missing")), reference({}));
    EXPECT_EQ(Md5OfFile(dir.path()), reference({}));
}

TEST(Md5, AnUnreadableFileIsItsLengthInZeroBytes)
{
    // A file with a length that nobody may open: made so for an ordinary user; root may
    // open any plain file, but not a write-only kernel attribute.
    QTemporaryDir dir;
    QString path = dir.filePath("locked");
    qint64 n = 300;
    // Root may open any plain file, so the test uses a write-only kernel attribute instead, and
    // skips when that is missing or readable.
    if (geteuid() == 0) {
        path = QStringLiteral("/sys/bus/pci/rescan");
        QFile probe(path);
        if (!QFileInfo(path).isFile() || probe.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "no unreadable file with a length on this machine";
        n = QFileInfo(path).size();
    } else {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(int(n), 'x'));
        f.close();
        // With every permission removed, an ordinary user cannot open the 300-byte file.
        ASSERT_TRUE(f.setPermissions(QFileDevice::Permissions()));
    }
    ASSERT_GT(n, 0);
    // The expected digest is that of n zero bytes, n being the file's length.
    EXPECT_EQ(Md5OfFile(path), reference(QByteArray(int(n), '\0')));
}
