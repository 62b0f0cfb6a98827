/*
 * Shows or edits classifications 7 to 16 and their info fields on two pages of one stacked widget.
 * The constructor builds both pages, then apriModifica fills the combos or apriConsultazione looks
 * up the descriptions, both reading from the caller's record. In editing, each combo row has its
 * DESCRIZIONE at the same index in ComboDescrCl, and I_ButtonOkClick uses that index to write the
 * record back. When the CollegaClass7 setting is "1", the choice in 7 decides the rows offered in
 * 8, and a choice in 8 locks 7.
 */
#include "articles/dialogs/Pag2AnaMagForm.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/entry/Apertura.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

// Maps the 1-based item number to its field: 4 gives Classificazione[0], 13 gives
// Classificazione[9], 14 gives Info[0] and 23 gives Info[9]. Any other number ends at
// CodiceClassificazione7, so callers must keep to 1..24. The result is a reference, so assigning
// to it changes the record.
QString& TAnaMag2::Voce(int n)
{
    if (n == 1) return ID;
    if (n == 2) return Codice;
    if (n == 3) return Estensione;
    if (n >= 4 && n <= 13) return Classificazione[size_t(n - 4)];
    if (n >= 14 && n <= 23) return Info[size_t(n - 14)];
    return CodiceClassificazione7;
}

namespace {

QString tabella(int n) { return QStringLiteral("CLASSIFICAZIONE%1").arg(n); }

// Reports and returns, so a failed read does not close the dialog; the callers carry on with what
// they have.
void erroreLettura(const std::exception& e)
{
    plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante la lettura delle classificazioni"),
                                 QString::fromUtf8(e.what())),
                     plat::MsgType::Error, plat::mbOK);
}

} // namespace

// slotModulo is dereferenced at once and must point to an existing module. The record is held by
// reference, not copied, so it has to outlive the dialog.
TPag2AnaMagForm::TPag2AnaMagForm(TDataModuleBase** slotModulo, TAnaMag2& record, bool modifica, QWidget* owner)
    : plat::Dialog(owner), ctx_((*slotModulo)->Contesto()), record_(record)
{
    setObjectName(QStringLiteral("Pag2AnaMagForm"));
    setCaption(QStringLiteral("Pagina 2"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    collega7_ = ctx_->ValoreTabX(QStringLiteral("CollegaClass7"), false) == QStringLiteral("1");

    NoteBook = new QStackedWidget(this);
    auto* consultazione = new QWidget(NoteBook);
    consultazione->setObjectName(QStringLiteral("Consultazione"));
    auto* inserimento = new QWidget(NoteBook);
    inserimento->setObjectName(QStringLiteral("Inserimento"));
    NoteBook->addWidget(consultazione);
    NoteBook->addWidget(inserimento);
    auto* gc = new QGridLayout(consultazione);
    auto* gi = new QGridLayout(inserimento);
    for (int i = 0; i < 10; ++i) {
        // Arrays count from 0 while names, settings and tables count from 7: index 0 is
        // CLASSIFICAZIONE7, index 9 is CLASSIFICAZIONE16. A caption that is not configured falls
        // back to a numbered one.
        const int n = i + 7;
        QString titolo = ctx_->ValoreTabX(QStringLiteral("Classificazione%1").arg(n), false);
        if (titolo.isEmpty()) titolo = QStringLiteral("Classificazione %1").arg(n);
        QString titoloInfo = ctx_->ValoreTabX(QStringLiteral("Info%1").arg(n), false);
        if (titoloInfo.isEmpty()) titoloInfo = QStringLiteral("Info %1").arg(n);

        EditClassificazione[i] = new QLineEdit(consultazione);
        EditClassificazione[i]->setObjectName(QStringLiteral("EditClassificazione%1").arg(n));
        EditClassificazione[i]->setReadOnly(true);
        EditClassificazione[i]->setMaximumWidth(110);
        StaticClassificazione[i] = new QLabel(consultazione);
        StaticClassificazione[i]->setObjectName(QStringLiteral("StaticClassificazione%1").arg(n));
        StaticClassificazione[i]->setFrameShape(QFrame::Panel);
        StaticClassificazione[i]->setFrameShadow(QFrame::Sunken);
        StaticClassificazione[i]->setMinimumWidth(200);
        C_ButtonClassificazione[i] = EtichettaPulsante(titolo, EditClassificazione[i], consultazione);
        C_EditInfo[i] = new QLineEdit(consultazione);
        C_EditInfo[i]->setObjectName(QStringLiteral("C_EditInfo%1").arg(n));
        C_EditInfo[i]->setReadOnly(true);
        C_ButtonInfo[i] = EtichettaPulsante(titoloInfo, C_EditInfo[i], consultazione);
        gc->addWidget(C_ButtonClassificazione[i], i, 0);
        gc->addWidget(EditClassificazione[i], i, 1);
        gc->addWidget(StaticClassificazione[i], i, 2);
        gc->addWidget(C_ButtonInfo[i], i, 3);
        gc->addWidget(C_EditInfo[i], i, 4);

        ComboClassificazione[i] = new QComboBox(inserimento);
        ComboClassificazione[i]->setObjectName(QStringLiteral("ComboClassificazione%1").arg(n));
        ComboClassificazione[i]->setMinimumWidth(260);
        I_ButtonClassificazione[i] = EtichettaPulsante(titolo, ComboClassificazione[i], inserimento);
        I_EditInfo[i] = new QLineEdit(inserimento);
        I_EditInfo[i]->setObjectName(QStringLiteral("I_EditInfo%1").arg(n));
        I_EditInfo[i]->setMaxLength(50);
        I_ButtonInfo[i] = EtichettaPulsante(titoloInfo, I_EditInfo[i], inserimento);
        gi->addWidget(I_ButtonClassificazione[i], i, 0);
        gi->addWidget(ComboClassificazione[i], i, 1);
        gi->addWidget(I_ButtonInfo[i], i, 2);
        gi->addWidget(I_EditInfo[i], i, 3);
    }
    C_ButtonOk = new QPushButton(QStringLiteral("Ok"), consultazione);
    C_ButtonOk->setObjectName(QStringLiteral("C_ButtonOk"));
    gc->addWidget(C_ButtonOk, 10, 4, Qt::AlignRight);
    I_ButtonOk = new QPushButton(QStringLiteral("Ok"), inserimento);
    I_ButtonOk->setObjectName(QStringLiteral("I_ButtonOk"));
    I_ButtonCancel = new QPushButton(QStringLiteral("Cancel"), inserimento);
    auto* bi = new QHBoxLayout;
    bi->addStretch();
    bi->addWidget(I_ButtonOk);
    bi->addWidget(I_ButtonCancel);
    gi->addLayout(bi, 10, 0, 1, 4);
    auto* l = new QVBoxLayout(this);
    l->addWidget(NoteBook);

    // Ok on the read-only page rejects on purpose of its role: nothing was edited, so the caller
    // does not get an accepted result.
    connect(C_ButtonOk, &QPushButton::clicked, this, [this] { reject(); });
    connect(I_ButtonOk, &QPushButton::clicked, this, [this] { I_ButtonOkClick(); });
    connect(I_ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    setButtonModalResult(I_ButtonCancel, plat::mrCancel);

    // Comes last because both functions write into the widgets created above and depend on
    // collega7_.
    if (modifica) apriModifica();
    else apriConsultazione();
}

// Reloads the combo of classification n. Row 0 is a blank entry meaning no choice, and it is added
// to the parallel lists too, so that one index serves them all. With conCodici false the code list
// is left as it was. If the read fails, the blank row and the rows already added remain.
void TPag2AnaMagForm::riempi(int n, const QString& condizione, const QVariant& valore, bool conCodici)
{
    const int i = n - 7;
    QComboBox* c = ComboClassificazione[size_t(i)];
    c->clear();
    ComboDescrCl[size_t(i)].clear();
    if (conCodici) ComboCodCl[size_t(i)].clear();
    c->addItem(QString());
    ComboDescrCl[size_t(i)] << QString();
    if (conCodici) ComboCodCl[size_t(i)] << QString();
    try {
        ctx_->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx_->IBDatabase1, &ctx_->IBTransaction1);
        ParametriSql p;
        // A condition must refer to its value as :V; the parameter is bound only when there is a
        // condition, so that the statement and its parameters match.
        if (!condizione.isEmpty()) p.push_back({QStringLiteral("V"), valore});
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT CODICE,DESCRIZIONE,DESCRIZIONE1 FROM ") + tabella(n) + condizione +
                              QStringLiteral(" ORDER BY DESCRIZIONE"),
                          p);
        for (q.open(); !q.eof(); q.next()) {
            const QString d = q.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
            // The visible text joins two columns, so the bare DESCRIZIONE is kept apart for
            // seleziona to match and for OK to store.
            c->addItem(RiempiDestra(d, 10) + QStringLiteral(" - ") + q.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
            ComboDescrCl[size_t(i)] << d;
            if (conCodici) ComboCodCl[size_t(i)] << q.fieldByName(QStringLiteral("CODICE")).asString();
        }
        q.close();
    } catch (const std::exception& e) {
        erroreLettura(e);
    }
}

// Finds the row by its exact DESCRIZIONE: with the list "", "A", "B", the value "B" selects row 2.
// With duplicates the first row wins. An empty or unlisted value gives -1, no selection, which
// I_ButtonOkClick stores as empty text just like the blank row.
void TPag2AnaMagForm::seleziona(int n, const QString& valore)
{
    const int i = n - 7;
    const int k = valore.isEmpty() ? -1 : int(ComboDescrCl[size_t(i)].indexOf(valore));
    ComboClassificazione[size_t(i)]->setCurrentIndex(k);
}

void TPag2AnaMagForm::apriModifica()
{
    NoteBook->setCurrentIndex(1);
    riempi(7, QString(), QVariant(), true);
    seleziona(7, record_.Classificazione[0]);
    if (!collega7_) {
        riempi(8, QString(), QVariant(), true);
        seleziona(8, record_.Classificazione[1]);
    } else {
        // The order matters under the link: 7 is already selected, so its code can filter the list
        // of 8; only then can 8 be selected, and only after that can its choice decide whether 7
        // is locked.
        ComboClassificazione7Change();
        seleziona(8, record_.Classificazione[1]);
        ComboClassificazione8Change();
    }
    for (int n = 9; n <= 16; ++n) {
        riempi(n, QString(), QVariant(), true);
        seleziona(n, record_.Classificazione[size_t(n - 7)]);
    }
    for (int i = 0; i < 10; ++i) I_EditInfo[size_t(i)]->setText(record_.Info[size_t(i)]);
    // The activated signal comes from user choices only, so the selections made by code do not
    // trigger these handlers; that is why the linked branch calls them itself.
    connect(ComboClassificazione[0], qOverload<int>(&QComboBox::activated), this, [this] { ComboClassificazione7Change(); });
    connect(ComboClassificazione[1], qOverload<int>(&QComboBox::activated), this, [this] { ComboClassificazione8Change(); });
}

void TPag2AnaMagForm::ComboClassificazione7Change()
{
    if (!collega7_) return;
    const int k = ComboClassificazione[0]->currentIndex();
    // Row 0 and no selection both count as no code. Classification 8 is then left with just its
    // blank row, since there is nothing to filter by.
    const QString codice = k > 0 && k < ComboCodCl[0].size() ? ComboCodCl[0].at(k) : QString();
    if (codice.isEmpty()) {
        ComboClassificazione[1]->clear();
        ComboDescrCl[1].clear();
        ComboClassificazione[1]->addItem(QString());
        ComboDescrCl[1] << QString();
        return;
    }
    // Refilling also drops the earlier choice in 8, which returns to the blank row. Codes are not
    // collected, because this class reads only those of classification 7.
    riempi(8, QStringLiteral(" WHERE CODICECOLLEGAMENTO = :V"), codice, false);
}

// While a row of 8 is chosen, 7 cannot be changed, which would leave 8 under the wrong parent.
// Putting 8 back to blank enables 7 again.
void TPag2AnaMagForm::ComboClassificazione8Change()
{
    if (!collega7_) return;
    const bool scelta = ComboClassificazione[1]->currentIndex() > 0;
    ComboClassificazione[0]->setEnabled(!scelta);
    I_ButtonClassificazione[0]->setEnabled(!scelta);
}

void TPag2AnaMagForm::I_ButtonOkClick()
{
    for (int i = 0; i < 10; ++i) {
        const int k = ComboClassificazione[size_t(i)]->currentIndex();
        // What is stored is the DESCRIZIONE, not the code or the visible text. Indexes -1 and 0
        // both give an empty value. This is the one place where the dialog changes the record.
        record_.Classificazione[size_t(i)] = k > 0 && k < ComboDescrCl[size_t(i)].size() ? ComboDescrCl[size_t(i)].at(k) : QString();
        record_.Info[size_t(i)] = I_EditInfo[size_t(i)]->text();
    }
    accept();
}

// Looks up the DESCRIZIONE1 for a stored DESCRIZIONE. Several rows may share that text, so the one
// with the lowest CODICE is taken; with perCollegamento it must also lie under the given parent
// code. An empty value runs no query, and a missing row or a failed read gives empty text.
QString TPag2AnaMagForm::descrizione1(int n, const QString& valore, const QString& collegamento, bool perCollegamento)
{
    if (valore.isEmpty()) return QString();
    try {
        ctx_->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx_->IBDatabase1, &ctx_->IBTransaction1);
        ParametriSql p{{QStringLiteral("V"), valore}};
        QString sql = QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM ") + tabella(n) + QStringLiteral(" WHERE DESCRIZIONE = :V");
        if (perCollegamento) {
            sql += QStringLiteral(" AND CODICECOLLEGAMENTO = :C");
            p.push_back({QStringLiteral("C"), collegamento});
        }
        ImpostaIstruzione(q, sql + QStringLiteral(" ORDER BY CODICE"), p);
        q.open();
        const QString r = q.eof() ? QString() : q.fieldByName(QStringLiteral("DESCRIZIONE1")).asString();
        q.close();
        return r;
    } catch (const std::exception& e) {
        erroreLettura(e);
        return QString();
    }
}

// Fills the read-only page with up to one lookup per classification, so each lookup that fails
// shows its own message and the remaining rows are still filled.
void TPag2AnaMagForm::apriConsultazione()
{
    NoteBook->setCurrentIndex(0);
    for (int i = 0; i < 10; ++i) {
        const int n = i + 7;
        const QString& v = record_.Classificazione[size_t(i)];
        EditClassificazione[size_t(i)]->setText(v);
        if (n == 8 && collega7_) {
            // Under the link the description is that of the row under the
            // article's classification 7, and only when that is known.
            StaticClassificazione[size_t(i)]->setText(
                record_.CodiceClassificazione7.isEmpty() ? QString() : descrizione1(8, v, record_.CodiceClassificazione7, true));
        } else {
            StaticClassificazione[size_t(i)]->setText(descrizione1(n, v, QString(), false));
        }
        C_EditInfo[size_t(i)]->setText(record_.Info[size_t(i)]);
    }
}

} // namespace warf
