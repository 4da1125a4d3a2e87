/*
 * Shows the HTML help pages of one folder in its own window. The constructor builds a search box
 * and result list beside a text browser, then loads every page's path, title, plain text and
 * context numbers into m_pages. Typing in the box runs search() and lists the matching pages;
 * clicking or activating a result opens its file. Choose and showContext open the contents page or
 * a page chosen by context number, and the window title follows the shown page.
 */
#include "helpwindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const QString &helpFolder, QWidget *parent) : QWidget(parent, Qt::Window), m_folder(helpFolder)
{
    setObjectName(QStringLiteral("HelpWindow"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Relative links and images in a page resolve against the help folder.
    m_browser->setSearchPaths({helpFolder});
    // Links to outside addresses are passed to the desktop's browser instead of being shown here.
    m_browser->setOpenExternalLinks(true);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("helpSearch"));
    m_search->setClearButtonEnabled(true);
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("helpResults"));
    auto *side = new QVBoxLayout;
    side->addWidget(m_search);
    side->addWidget(m_results);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(side, 1);
    layout->addWidget(m_browser, 3);
    resize(820, 560);
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::runSearch);
    // The item's UserRole holds the page's full path, set in runSearch.
    connect(m_results, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        m_browser->setSource(QUrl::fromLocalFile(item->data(Qt::UserRole).toString()));
    });
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_browser->setSource(QUrl::fromLocalFile(item->data(Qt::UserRole).toString()));
    });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(m_browser->documentTitle()); });
    load(helpFolder);
}

void HelpWindow::load(const QString &folder)
{
    // Only the first such tag counts, and its content may hold only digits and spaces: content="10
    // 180" gives contexts 10 and 180.
    static const QRegularExpression meta(QStringLiteral("<meta\\s+name=\"context\"\\s+content=\"([0-9 ]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(f.readAll());
        QTextDocument doc;
        doc.setHtml(html);
        // The title comes from the page's title element and the plain text feeds the search.
        // Contexts start empty and are filled below.
        Page page{dir.filePath(name), doc.metaInformation(QTextDocument::DocumentTitle), doc.toPlainText(), {}};
        const auto m = meta.match(html);
        if (m.hasMatch())
            for (const QString &n : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                page.contexts << n.toInt();
        m_pages << page;
    }
}

void HelpWindow::Choose(int command)
{
    // Choose always opens index.htm; with command 2 the keyword box also gets the focus.
    m_browser->setSource(QUrl::fromLocalFile(QDir(m_folder).filePath(QStringLiteral("index.htm"))));
    show();
    raise();
    activateWindow();
    if (command == 2)
        m_search->setFocus();
}

void HelpWindow::showContext(int context)
{
    // The first page in name order that lists the context wins. With no match, the contents page
    // is shown.
    for (const Page &p : m_pages)
        if (p.contexts.contains(context)) {
            m_browser->setSource(QUrl::fromLocalFile(p.file));
            show();
            raise();
            return;
        }
    Choose(1);
}

QStringList HelpWindow::search(const QString &query) const
{
    // Words are split on any whitespace. A blank query finds nothing rather than every page.
    const QStringList words = query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList titles;
    if (words.isEmpty())
        return titles;
    for (const Page &p : m_pages) {
        bool all = true;
        for (const QString &w : words)
            all = all && (p.text.contains(w, Qt::CaseInsensitive) || p.title.contains(w, Qt::CaseInsensitive));
        if (all)
            titles << p.title;
    }
    return titles;
}

void HelpWindow::runSearch()
{
    m_results->clear();
    const QStringList titles = search(m_search->text());
    // Results keep page order. Pages that share a matching title are all listed.
    for (const Page &p : m_pages)
        if (titles.contains(p.title)) {
            auto *item = new QListWidgetItem(p.title, m_results);
            item->setData(Qt::UserRole, p.file);
        }
}

QString HelpWindow::currentFile() const
{
    return m_browser->source().toLocalFile();
}
