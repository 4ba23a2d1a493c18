/*
 * The constructor builds the whole dialog: RowText turns each text into one line of the list, and
 * the buttons' handlers turn a click into the answer. Recover and Discard store their action in
 * `decided` before they call accept(), so both close with the same dialog code and only choice()
 * tells them apart. Later goes through reject() and leaves `decided` as it was constructed.
 */
#include "window/recovery/RecoveryBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

// Beyond this the text's first line gives way to an ellipsis.
constexpr int LongestBeginning = 40;

// "sheet.mv — 19.12.2026 18:25 — X = 2*sin(PI/4)", in the local time.
QString RowText(const TRecoverableText& text)
{
    QString row =
        QStringLiteral("%1 — %2").arg(text.name, text.time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    // With an empty beginning the row ends after the time. A beginning of 40 characters stays
    // whole; one of 41 is cut to its first 39 plus the ellipsis, which makes 40 again.
    if (!text.beginning.isEmpty())
        row += QStringLiteral(" — ") +
               (text.beginning.size() > LongestBeginning ? text.beginning.left(LongestBeginning - 1) + u'…'
                                                         : text.beginning);
    return row;
}

} // namespace

TRecoveryBox::TRecoveryBox(const QList<TRecoverableText>& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("recoveryBox"));
    setWindowTitle(QStringLiteral("Восстановление текста"));
    const bool several = texts.size() > 1;

    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* question = new QLabel(QStringLiteral("Восстановить несохранённый текст?"));
    QFont emphasised = question->font();
    emphasised.setBold(true);
    question->setFont(emphasised);
    auto* explanation = new QLabel(several ? QStringLiteral("Работа Mirvalto прервалась, а изменения в этих документах "
                                                            "не были сохранены. Откроется выбранный документ; "
                                                            "остальные будут предложены при следующем запуске.")
                                           : QStringLiteral("Работа Mirvalto прервалась, а изменения в этом документе "
                                                            "не были сохранены."));
    explanation->setWordWrap(true);

    list = new QListWidget;
    list->setObjectName(QStringLiteral("recoverableTexts"));
    // Rows are added in the order of `texts` and the list is not sorted, so a row's number is also
    // the index of its text.
    for (const TRecoverableText& text : texts) {
        auto* row = new QListWidgetItem(RowText(text), list);
        row->setToolTip(text.path.isEmpty() ? QStringLiteral("Документ не был сохранён ни разу") : text.path);
    }
    list->setCurrentRow(0);
    // As many rows as there are, up to a handful, and no row cut at the right.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24);
    list->setSpacing(2);
    // The spacing of 2 lies on both sides of a row, hence the 4: with a row hint of 18, three
    // texts and a frame of 1, the height is 22 * 3 + 2 = 68. With more than six texts the list
    // scrolls.
    list->setFixedHeight((list->sizeHintForRow(0) + 4) * std::min<int>(texts.size(), 6) + 2 * list->frameWidth());

    auto* buttons = new QDialogButtonBox;
    QPushButton* recover = buttons->addButton(QStringLiteral("&Восстановить"), QDialogButtonBox::AcceptRole);
    QPushButton* discard = buttons->addButton(several ? QStringLiteral("&Удалить все") : QStringLiteral("&Удалить"),
                                              QDialogButtonBox::DestructiveRole);
    QPushButton* later = buttons->addButton(QStringLiteral("&Позже"), QDialogButtonBox::RejectRole);
    recover->setDefault(true);
    connect(recover, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no row is current; the answer then names the first text.
        decided = {TRecoveryAction::Recover, std::max(list->currentRow(), 0)};
        accept();
    });
    connect(discard, &QPushButton::clicked, this, [this] {
        decided = {TRecoveryAction::Discard, 0};
        accept();
    });
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a row clicks the button, so the choice is stored in one place.
    connect(list, &QListWidget::itemActivated, recover, &QPushButton::click);

    auto* layout = new QGridLayout(this);
    // The widgets made above without a parent become the dialog's children as the layout takes
    // them in.
    layout->addWidget(icon, 0, 0, 3, 1);
    layout->addWidget(question, 0, 1);
    layout->addWidget(explanation, 1, 1);
    layout->addWidget(list, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    list->setFocus();
}
