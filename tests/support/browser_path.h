#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// While the object lives, PATH is one folder of the test's and BROWSER is unset: the only
// programs that can open a page are those the test puts there.
class ScopedBrowserPath
{
public:
    explicit ScopedBrowserPath(const QString &folder)
        : path_(qgetenv("PATH")), browser_(qgetenv("BROWSER"))
    {
        qputenv("PATH", QFile::encodeName(folder));
        qunsetenv("BROWSER");
    }
    ~ScopedBrowserPath()
    {
        qputenv("PATH", path_);
        if (browser_.isNull())
            qunsetenv("BROWSER");
        else
            qputenv("BROWSER", browser_);
    }
    ScopedBrowserPath(const ScopedBrowserPath &) = delete;
    ScopedBrowserPath &operator=(const ScopedBrowserPath &) = delete;

private:
    QByteArray path_;
    QByteArray browser_;
};
