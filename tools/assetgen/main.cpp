// quorvane-assetgen --manifest FILE --out DIR [--contact-sheet FILE [--zoom N]] [--only ID,...]
//
// Draws every picture of the manifest into DIR (ID.gif, ID.png or ID.jpg) and writes
// DIR/pictures.qrc, which embeds each under ":/quorvane/pictures/ID". With --contact-sheet it
// also writes one PNG showing every picture (the first frame of each animation) with its id.
#include "manifest.h"
#include "paint.h"
#include "style.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QSet>
#include <cstdio>

namespace {

using namespace assetgen;

// Returns true when the file already holds exactly these bytes, or when it was written in full.
bool WriteIfChanged(const QString &path, const QByteArray &data)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == data)
        return true; // keeps the time stamp, so rcc and the compiler have nothing to redo
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

// Five bits a channel: smooth gradients then pack far smaller, and nobody sees the steps.
void Posterize(QImage &img)
{
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb v = row[x];
            // Keeps the top five bits and repeats the top three in the low bits. Examples: 200
            // gives 200|6 = 206, 255 stays 255 and 0 stays 0. Alpha is quantized too, except that
            // fully transparent pixels become 0.
            const auto q = [](int c) {
                return std::min(255, (c & 0xF8) | (c >> 5));
            };
            row[x] =
                qAlpha(v) == 0 ? 0 : qRgba(q(qRed(v)), q(qGreen(v)), q(qBlue(v)), q(qAlpha(v)));
        }
    }
}

QByteArray EncodeStill(const QImage &source, const QString &format)
{
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    // JPEG has no alpha, so the picture is composited onto black first.
    if (format == QLatin1String("jpg")) {
        QImage opaque(img.size(), QImage::Format_RGB32);
        opaque.fill(QColor(0, 0, 0));
        QPainter p(&opaque);
        p.drawImage(0, 0, img);
        p.end();
        img = opaque;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == QLatin1String("jpg") ? "jpeg" : "png");
    if (format == QLatin1String("jpg"))
        writer.setQuality(88);
    else
        writer.setQuality(50);
    if (!writer.write(img))
        return {};
    return bytes;
}

void WriteContactSheet(const QString &path, const QList<Entry> &entries,
                       const QList<QImage> &firsts, int zoom)
{
    // Each cell is 110 pixels times zoom, with a 14-pixel caption under it. Columns: 16 at zoom 1,
    // 8 at zoom 2, and at least 4 from zoom 4 up.
    const int cell = 110 * zoom, label = 14, columns = std::max(4, 16 / zoom);
    // Rounds up. Example: 33 pictures in 16 columns give 3 rows.
    const int rows = int((entries.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * (cell + label), QImage::Format_RGB32);
    sheet.fill(QColor(40, 90, 60));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(CjkFont(11, false));
    for (int i = 0; i < entries.size(); ++i) {
        const QRect box((i % columns) * cell, (i / columns) * (cell + label), cell, cell + label);
        QImage img = firsts[i];
        if (zoom > 1)
            img = img.scaled(img.size() * zoom);
        // Anything larger than the cell less 6 pixels is shrunk to fit, keeping its aspect ratio,
        // which leaves a margin of at least 3 pixels.
        if (img.width() > cell - 6 || img.height() > cell - 6)
            img = img.scaled(cell - 6, cell - 6, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(box.left() + (cell - img.width()) / 2, box.top() + (cell - img.height()) / 2,
                    img);
        p.setPen(QColor(250, 240, 200));
        p.drawText(QRect(box.left(), box.top() + cell, cell, label), Qt::AlignCenter,
                   QStringLiteral("%1 %2").arg(entries[i].id).arg(entries[i].format));
    }
    p.end();
    sheet.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs fonts, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("manifest"), QStringLiteral("The picture manifest."),
                      QStringLiteral("file")});
    parser.addOption(
        {QStringLiteral("out"), QStringLiteral("Output folder."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("contact-sheet"),
                      QStringLiteral("Also write a PNG of every picture."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("zoom"),
                      QStringLiteral("Magnify the contact sheet's pictures."),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Draw only these ids (comma list)."),
                      QStringLiteral("ids")});
    parser.process(app);
    // Both --manifest and --out are required; exit code 2 marks wrong usage, and 1 marks every
    // other failure below.
    if (!parser.isSet(QStringLiteral("manifest")) || !parser.isSet(QStringLiteral("out"))) {
        std::fprintf(stderr, "usage: quorvane-assetgen --manifest FILE --out DIR\n");
        return 2;
    }

    // The CJK font of the captions; fontconfig finds it too, this makes sure.
    QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
    // Checks by family name, so a font found by fontconfig also passes.
    if (!QFontDatabase::families().contains(QStringLiteral("WenQuanYi Micro Hei"))) {
        std::fprintf(stderr, "assetgen: the font WenQuanYi Micro Hei is missing "
                             "(Debian package fonts-wqy-microhei)\n");
        return 1;
    }

    QString error;
    const QList<Entry> entries = ReadManifest(parser.value(QStringLiteral("manifest")), &error);
    // ReadManifest stops at its first bad line; any error ends the run before anything is drawn.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "assetgen: %s\n", qPrintable(error));
        return 1;
    }
    QSet<int> only;
    for (const QString &s :
         parser.value(QStringLiteral("only")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        only.insert(s.toInt());

    const QDir out(parser.value(QStringLiteral("out")));
    // Creates the output folder and any missing parents.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/quorvane/pictures\">\n";
    QList<Entry> drawnEntries;
    QList<QImage> firsts;
    for (const Entry &e : entries) {
        // With --only, the ids outside it are neither drawn nor listed in pictures.qrc.
        if (!only.isEmpty() && !only.contains(e.id))
            continue;
        const Drawn d = Draw(e, &error);
        // The first failing picture ends the run. Files already written stay, but pictures.qrc is
        // not rewritten.
        if (!error.isEmpty() || d.frames.isEmpty()) {
            std::fprintf(stderr, "assetgen: line %d (id %d): %s\n", e.line, e.id,
                         qPrintable(error.isEmpty() ? QStringLiteral("nothing drawn") : error));
            return 1;
        }
        // Every frame must have the manifest's size, which EncodeGif relies on.
        for (const GifFrame &f : d.frames)
            if (f.image.size() != e.size) {
                std::fprintf(stderr, "assetgen: id %d drawn at the wrong size\n", e.id);
                return 1;
            }
        QByteArray bytes;
        if (e.format == QLatin1String("gif")) {
            bytes = EncodeGif(d.frames, d.key, d.matte);
        } else {
            // Stills use the first frame only.
            QImage img = d.frames.first().image.convertToFormat(QImage::Format_ARGB32);
            if (e.format == QLatin1String("png"))
                Posterize(img);
            // Runs after Posterize, so it works on the posterized colours.
            AvoidMaskColours(img);
            bytes = EncodeStill(img, e.format);
        }
        const QString name = QStringLiteral("%1.%2").arg(e.id).arg(e.format);
        if (bytes.isEmpty() || !WriteIfChanged(out.filePath(name), bytes)) {
            std::fprintf(stderr, "assetgen: cannot encode or write %s\n", qPrintable(name));
            return 1;
        }
        // The alias is the bare id, so the resource path is the prefix followed by the id, without
        // the extension.
        qrc += QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(e.id).arg(name).toUtf8();
        drawnEntries.append(e);
        QImage first;
        // Decoding the written bytes puts on the contact sheet what was actually stored,
        // posterized or quantized, and for a GIF its first frame. It falls back to the drawn frame
        // if decoding fails.
        first.loadFromData(bytes);
        firsts.append(first.isNull() ? d.frames.first().image : first);
    }
    qrc += "  </qresource>\n</RCC>\n";
    // Written only after every picture succeeded, and left untouched when unchanged.
    if (!WriteIfChanged(out.filePath(QStringLiteral("pictures.qrc")), qrc)) {
        std::fprintf(stderr, "assetgen: cannot write pictures.qrc\n");
        return 1;
    }
    if (parser.isSet(QStringLiteral("contact-sheet")))
        WriteContactSheet(parser.value(QStringLiteral("contact-sheet")), drawnEntries, firsts,
                          std::clamp(parser.value(QStringLiteral("zoom")).toInt(), 1, 8));
    return 0;
}
