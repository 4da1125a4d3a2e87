#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

// The program's help: HTML pages in the Help folder shown in a window of its own, with a
// contents page and a keyword search over all pages. A page names the help contexts it serves
// in <meta name="context" content="10 180">.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    struct Page
    {
        QString file;  // full path
        QString title; // <title>
        QString text;  // plain text, for the search
        QList<int> contexts;
    };

    explicit HelpWindow(const QString &helpFolder, QWidget *parent = nullptr);

    const QList<Page> &pages() const { return m_pages; }
    // Choose(1): the contents page; Choose(2): the contents page and then the keyword search.
    void Choose(int command);
    // The page that serves a help context, or the contents page.
    void showContext(int context);
    // Titles of the pages that hold every word of the query (case-insensitive).
    QStringList search(const QString &query) const;
    QString currentFile() const;

private:
    void load(const QString &folder);
    void runSearch();

    QString m_folder;
    QList<Page> m_pages;
    QTextBrowser *m_browser;
    QLineEdit *m_search;
    QListWidget *m_results;
};
