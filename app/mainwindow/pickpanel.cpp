/*
 * Fills the first two pages of a given tab widget with the pick outline, the library file list and
 * their buttons, and then only mirrors state that callers push in through the show methods. Every
 * button goes through addButton, which creates it disabled, records it in m_buttons and reports
 * its clicks by object name; showButtons later enables the buttons by those same names. The
 * outline keeps m_items in the model's flat order, so an index from the model finds its tree item
 * and a clicked item reports its index back. Refreshes block the widgets' signals, so only user
 * clicks reach outlineClicked and libraryClicked.
 */
#include "pickpanel.h"

#include "pickoutline.h"
#include "stringtable.h"
#include "strummerclass.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Outline captions are cut to this many characters before trimming, so a long name shows only its
// first 30.
constexpr int kVisibleName = 30;

} // namespace

// Expects the tab widget to already hold pages 0 and 1; the panel lays its controls onto those
// pages rather than adding tabs.
PickPanel::PickPanel(QTabWidget *tabs, const StringTable &strings, QObject *parent)
    : QObject(parent), m_strings(strings), m_tabs(tabs)
{
    // Tab 0: the current groups.
    QWidget *current = tabs->widget(0);
    current->setObjectName(QStringLiteral("frmstrum"));
    auto *currentLayout = new QGridLayout(current);
    currentLayout->setContentsMargins(4, 4, 4, 4);
    currentLayout->setSpacing(3);
    m_outline = new QTreeWidget(current);
    m_outline->setObjectName(QStringLiteral("otlStrum1"));
    m_outline->setHeaderHidden(true);
    m_outline->setColumnCount(1);
    m_outline->setUniformRowHeights(true);
    m_outline->setIndentation(12);
    // The outline spans both columns of row 0, and the pick buttons fill the two columns below it.
    currentLayout->addWidget(m_outline, 0, 0, 1, 2);
    currentLayout->addWidget(addButton(current, "btnEditPick", 268, 212), 1, 0);
    currentLayout->addWidget(addButton(current, "btnNewPick", 352, 322), 1, 1);
    currentLayout->addWidget(addButton(current, "btnRenamePick", 361, 429), 2, 0);
    currentLayout->addWidget(addButton(current, "btnDeletePick", 269, 430), 2, 1);
    currentLayout->addWidget(addButton(current, "btnNewGroup", 360, 427), 3, 0);
    // Row 0 takes all spare height, so the buttons keep their natural size while the outline
    // grows.
    currentLayout->setRowStretch(0, 1);

    // Tab 1: the library.
    QWidget *library = tabs->widget(1);
    library->setObjectName(QStringLiteral("frmLibrary"));
    auto *libraryLayout = new QGridLayout(library);
    libraryLayout->setContentsMargins(4, 4, 4, 4);
    libraryLayout->setSpacing(3);
    m_files = new QListWidget(library);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setToolTip(strings.text(419));
    // The list spans the three columns used by the library buttons.
    libraryLayout->addWidget(m_files, 0, 0, 1, 3);
    libraryLayout->addWidget(addButton(library, "btnGetArchive", 1046, 432), 1, 0);
    libraryLayout->addWidget(addButton(library, "btnPutArchive", 1047, 431), 1, 1);
    libraryLayout->addWidget(addButton(library, "btnAddStrum", 1048, 433), 1, 2);
    libraryLayout->setRowStretch(0, 1);

    // Select and Finish beside the pick buttons.
    currentLayout->addWidget(addButton(current, "ssCmdOkStrum", 106, 0), 3, 1);
    currentLayout->addWidget(addButton(current, "ssCmdCancelStrum", 671, 0), 4, 1);

    // Each tree item carries its flat index in Qt::UserRole, set by showOutline, and that index is
    // what the click passes on.
    connect(m_outline, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { emit outlineClicked(item->data(0, Qt::UserRole).toInt()); });
    connect(m_files, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit libraryClicked(item->text()); });
}

// caption and tip are string-table ids, and tip 0 skips the tooltip. The button starts disabled
// until showButtons enables it. Its click is reported with the object name, captured once here.
QPushButton *PickPanel::addButton(QWidget *parent, const char *name, int caption, int tip)
{
    auto *b = new QPushButton(m_strings.text(caption), parent);
    b->setObjectName(QLatin1String(name));
    if (tip)
        b->setToolTip(m_strings.text(tip));
    b->setEnabled(false);
    const QString n = b->objectName();
    connect(b, &QPushButton::clicked, this, [this, n] { emit buttonClicked(n); });
    m_buttons << b;
    return b;
}

QPushButton *PickPanel::button(const QString &name) const
{
    // Linear search by object name that returns nullptr for an unknown name; showButtons checks
    // for that, while showCancel does not.
    for (QPushButton *b : m_buttons) {
        if (b->objectName() == name)
            return b;
    }
    return nullptr;
}

QTreeWidgetItem *PickPanel::itemAt(int index) const
{
    // Any index outside m_items, including -1, gives nullptr.
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

void PickPanel::showOutline(const PickOutline &outline)
{
    // Blocking the tree's signals keeps the rebuild and the reselection below from looking like
    // user actions. Updates are switched off so the tree repaints once, at the end.
    const QSignalBlocker block(m_outline);
    m_outline->setUpdatesEnabled(false);
    m_outline->clear();
    m_items.clear();
    QTreeWidgetItem *heading = nullptr;
    QList<QTreeWidgetItem *> tops;
    for (int i = 0; i < outline.ListCount(); ++i) {
        const PickOutline::Item &it = outline.items()[i];
        QTreeWidgetItem *item = nullptr;
        // Indent 0 or 1 starts a new heading, and deeper items hang under the latest heading. A
        // deeper item that comes before any heading becomes a top-level heading itself, but not a
        // bold one. Example: indents 1,2,2,1,3 give heading 0 with children 1 and 2, and heading 3
        // with child 4.
        if (it.indent <= 1 || !heading) {
            item = new QTreeWidgetItem;
            heading = item;
            tops << item;
        } else {
            item = new QTreeWidgetItem(heading);
        }
        item->setText(0, it.text.left(kVisibleName).trimmed());
        // The stored value is the item's position in the model's list, the same as its place in
        // m_items, so outlineClicked and showSelection use the same index.
        item->setData(0, Qt::UserRole, i);
        if (it.indent <= 1) {
            QFont bold = m_outline->font();
            bold.setBold(true);
            item->setFont(0, bold);
        }
        m_items << item;
    }
    // Headings are added in one call, after all their children are attached.
    m_outline->addTopLevelItems(tops);
    // Expansion is applied only once the items are in the tree, and only to items that have
    // children.
    for (int i = 0; i < outline.ListCount(); ++i) {
        if (outline.items()[i].expanded && m_items[i]->childCount() > 0)
            m_items[i]->setExpanded(true);
    }
    m_outline->setUpdatesEnabled(true);
    // Reselects the model's current item, since clear() dropped the selection.
    showSelection(outline.ListIndex());
}

void PickPanel::showSelection(int index)
{
    // Blocked so that a selection made in code does not look like a user choice.
    const QSignalBlocker block(m_outline);
    QTreeWidgetItem *item = itemAt(index);
    if (!item) {
        m_outline->clearSelection();
        m_outline->setCurrentItem(nullptr);
        return;
    }
    // The parent is expanded first so that scrollToItem can bring the item into view.
    if (QTreeWidgetItem *parent = item->parent())
        parent->setExpanded(true);
    m_outline->setCurrentItem(item);
    m_outline->scrollToItem(item);
    m_outline->setToolTip(item->text(0));
}

void PickPanel::showExpanded(int index, bool expanded)
{
    if (QTreeWidgetItem *item = itemAt(index))
        item->setExpanded(expanded);
}

void PickPanel::scrollToEnd()
{
    // An empty outline has nothing to scroll to.
    if (m_items.isEmpty())
        return;
    QTreeWidgetItem *last = m_items.last();
    // The last flat item may sit under a collapsed heading, which is opened so the item can be
    // shown.
    if (QTreeWidgetItem *parent = last->parent())
        parent->setExpanded(true);
    m_outline->scrollToItem(last);
}

void PickPanel::showLibrary(const QStringList &files)
{
    // Refilling the list and clearing its current row emit no item signals, so libraryClicked
    // fires only on a real click.
    const QSignalBlocker block(m_files);
    m_files->clear();
    m_files->addItems(files);
    // Leaves no file current or selected.
    m_files->setCurrentRow(-1);
    m_files->clearSelection();
}

void PickPanel::showButtons(const StrummerButtons &b)
{
    // Pairs each button name with its state. New group and Finish are enabled whatever the
    // StrummerButtons hold.
    const std::pair<const char *, bool> states[] = {
        {"ssCmdOkStrum", b.select},      {"btnEditPick", b.editPick},     {"btnNewPick", b.newPick},
        {"btnRenamePick", b.renamePick}, {"btnDeletePick", b.deletePick}, {"btnGetArchive", b.getArchive},
        {"btnPutArchive", b.putArchive}, {"btnAddStrum", b.addStrum},     {"btnNewGroup", true},
        {"ssCmdCancelStrum", true},
    };
    for (const auto &[name, on] : states) {
        // Names of buttons this panel did not create are skipped.
        if (QPushButton *button = this->button(QLatin1String(name)))
            button->setEnabled(on);
    }
}

void PickPanel::showCancel(bool shown)
{
    // Dereferences the result without a check, relying on the constructor having created
    // ssCmdCancelStrum.
    button(QStringLiteral("ssCmdCancelStrum"))->setVisible(shown);
}
