/*
 * Lets the user check a transport note's article rows one at a time against the RIGHEDDTCAR table.
 * A load copies the rows into TabBarcodeVer, whose current row ties the search boxes, the grid and
 * the edit boxes together: typing a code moves to a row, Enter copies it into the boxes, and Enter
 * on quantity or amount confirms it. A confirmation that differs from the note is written to the
 * database at once, while the counts stay in memory until ButtonAcquisisciClick stores them in the
 * rows' NOTE. Both writes run between RilasciaNota and RibloccaNota. A load must come first, since
 * it sets IdDocumento, which every write uses.
 */
#include "picking/verifiche/FrameDDTCarBarcodeVer.h"

#include <QBrush>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/TagPicking.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

using plat::FieldType;

// The check grid: a row in lime once its pieces are checked.
class ModelloCarico : public plat::DatasetModel {
public:
    // The model keeps a plain pointer to the frame, which is also its parent, because the colour
    // rests on two fields of a row and the frame compares them.
    ModelloCarico(plat::Dataset* ds, const TFrameDDTCarBarcodeVer* f, QObject* parent) : plat::DatasetModel(ds, parent), f_(f) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The colour is worked out anew at each paint, so no colour is stored that could go stale.
        // The view's row number is used directly as the table's row, which holds as long as no
        // sorting proxy sits between them; Ordina reorders the table itself.
        if (role == Qt::BackgroundRole && index.isValid()) {
            const QColor c = f_->ColoreRiga(index.row());
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        return plat::DatasetModel::data(index, role);
    }

private:
    const TFrameDDTCarBarcodeVer* f_;
};

const char* const kErroreSalvataggio = "Errore interno durante il salvataggio della situazione";

// A number typed with the decimal comma (a point counts as one); false when
// the text is none.
bool numeroDigitato(const QString& testo, double& v)
{
    bool ok = false;
    v = QString(testo).trimmed().replace(QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

} // namespace

// Works back from a row's total to the unit price before discounts, so that price, quantity and
// discounts together give the amount typed. The quantity must not be 0; ConfermaArticolo lets only
// whole numbers from 1 upwards through.
double PrezzoDaImporto(double importo, qint64 quantita, double sconto, double sconto2, double sconto3)
{
    double p = importo / double(quantita);
    // The discounts apply one after the other, so each is undone by its own division. With amount
    // 72, 10 pieces and discounts 10 and 20: 7.2 / 0.9 = 8, then 8 / 0.8 = 10. Discounts of 0.01
    // percent or less count as none.
    for (double s : {sconto, sconto2, sconto3})
        if (s > 0.01) p = p / (1 - s / 100);
    return p;
}

TFrameDDTCarBarcodeVer::TFrameDDTCarBarcodeVer(QWidget* parent) : TFrameVerificaDDT(parent)
{
    setObjectName(QStringLiteral("FrameDDTCarBarcodeVer1"));
    auto* principale = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Elenco articoli da verificare:"), this);
    principale->addWidget(Label1);
    GridBarcodeVer = new QTableView(this);
    GridBarcodeVer->setObjectName(QStringLiteral("GridBarcodeVer"));
    GridBarcodeVer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridBarcodeVer->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridBarcodeVer->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter on the grid makes Enter pick the current row, as a double click does.
    GridBarcodeVer->installEventFilter(this);
    principale->addWidget(GridBarcodeVer, 1);

    auto* campi = new QGridLayout;
    // Builds one column of the entry area, a button above its edit box, and stores both in the
    // members passed by reference. `nome` must start with "Button": its first six letters are cut
    // off to name the edit, so "ButtonCodice2" gives "EditCodice2".
    const auto voce = [&](int colonna, const char* titolo, const char* nome, QPushButton*& bottone, QLineEdit*& edit) {
        bottone = PulsanteDialogo(this, QString::fromUtf8(titolo), nome, false);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit") + QString::fromLatin1(nome).mid(6));
        campi->addWidget(bottone, 0, colonna);
        campi->addWidget(edit, 1, colonna);
        connect(bottone, &QPushButton::clicked, edit, [edit] { edit->setFocus(); });
    };
    voce(0, "Codice", "ButtonCodice", ButtonCodice, EditCodice);
    voce(1, "Est.", "ButtonEstensione", ButtonEstensione, EditEstensione);
    voce(2, "Codice 2", "ButtonCodice2", ButtonCodice2, EditCodice2);
    voce(3, "Quantità", "ButtonQuantita", ButtonQuantita, EditQuantita);
    voce(4, "Importo tot.", "ButtonImporto", ButtonImporto, EditImporto);
    principale->addLayout(campi);
    // EditEstensione is left out because Enter does nothing of its own there: the extension is
    // only shown, and neither the search nor the confirmation reads it.
    for (QLineEdit* e : {EditCodice, EditCodice2, EditQuantita, EditImporto}) e->installEventFilter(this);

    auto* comandi = new QHBoxLayout;
    ButtonProponiArticolo = PulsanteDialogo(this, QStringLiteral("&Proponi"), "ButtonProponiArticolo", false);
    ButtonAnnullaConferma = PulsanteDialogo(this, QStringLiteral("Annulla conf."), "ButtonAnnullaConferma", false);
    ButtonAcquisisci = PulsanteDialogo(this, QStringLiteral("&Acquisisci"), "ButtonAcquisisci", false);
    ButtonFine = PulsanteDialogo(this, QStringLiteral("&Fine"), "ButtonFine", false);
    ButtonOrdPerCodice = PulsanteDialogo(this, QStringLiteral("Ord. per codice"), "ButtonOrdPerCodice", false);
    ButtonOrdPerCodice2 = PulsanteDialogo(this, QStringLiteral("Ord. per codice2"), "ButtonOrdPerCodice2", false);
    ButtonOrdOriginale = PulsanteDialogo(this, QStringLiteral("Ord. originale"), "ButtonOrdOriginale", false);
    for (QPushButton* b : {ButtonProponiArticolo, ButtonAnnullaConferma, ButtonAcquisisci, ButtonOrdPerCodice,
                           ButtonOrdPerCodice2, ButtonOrdOriginale, ButtonFine})
        comandi->addWidget(b);
    comandi->addStretch(1);
    principale->addLayout(comandi);

    // Button handlers run through plat::guarded; eventFilter, which Qt calls directly, has its own
    // catch instead.
    const auto clic = [this](QPushButton* b, auto f) { connect(b, &QPushButton::clicked, this, plat::guarded(f, this)); };
    clic(ButtonProponiArticolo, [this] { ButtonProponiArticoloClick(); });
    clic(ButtonAnnullaConferma, [this] { ButtonAnnullaConfermaClick(); });
    clic(ButtonAcquisisci, [this] { ButtonAcquisisciClick(); });
    clic(ButtonOrdPerCodice, [this] { Ordina(QStringLiteral("Codice")); });
    clic(ButtonOrdPerCodice2, [this] { Ordina(QStringLiteral("Codice2")); });
    clic(ButtonOrdOriginale, [this] { Ordina(QStringLiteral("NRiga")); });
    // textEdited fires for the user's typing only, not for setText. With textChanged,
    // AgganciaArticolo filling the code boxes would start a new search and could move the current
    // row away from the one just picked.
    connect(EditCodice, &QLineEdit::textEdited, this, plat::guarded([this] { EditCodiceChange(); }, this));
    connect(EditCodice2, &QLineEdit::textEdited, this, plat::guarded([this] { EditCodice2Change(); }, this));
    connect(GridBarcodeVer, &QTableView::doubleClicked, this, plat::guarded([this] { AgganciaArticolo(); }, this));

    // The order of these fields is the order in which CaricaAnteprimaVerifica fills each row by
    // position. A field added or moved here needs the same change there.
    for (const auto& [nome, tipo, lunghezza] :
         {std::tuple{"NRiga", FieldType::Integer, 0}, std::tuple{"Codice", FieldType::Text, 30},
          std::tuple{"Estensione", FieldType::Text, 3}, std::tuple{"Codice2", FieldType::Text, 30},
          std::tuple{"Quantita", FieldType::Double, 0}, std::tuple{"QuantitaVerifica", FieldType::Integer, 0},
          std::tuple{"ImportoTot", FieldType::Double, 0}, std::tuple{"Sconto", FieldType::Double, 0},
          std::tuple{"Sconto2", FieldType::Double, 0}, std::tuple{"Sconto3", FieldType::Double, 0}})
        TabBarcodeVer.addField(QString::fromLatin1(nome), tipo, lunghezza);
    TabBarcodeVer.open();
    // Hidden from the grid but still needed: the count decides the row's colour and is what gets
    // saved, and the discounts go into the unit price when an amount is changed.
    for (const char* nascosto : {"QuantitaVerifica", "Sconto", "Sconto2", "Sconto3"})
        if (plat::Field* f = TabBarcodeVer.findField(QString::fromLatin1(nascosto))) f->visible = false;
    // Numbers as the warehouse shows them: the decimal comma, amounts with
    // their thousands and two decimals.
    TabBarcodeVer.findField(QStringLiteral("Quantita"))->displayText = [](const plat::Value& v) {
        return v.isNull() ? QString() : plat::floatToStr(v.asFloat());
    };
    TabBarcodeVer.findField(QStringLiteral("ImportoTot"))->displayText = [](const plat::Value& v) {
        return v.isNull() ? QString() : FormattaImporto(v.asFloat());
    };
    modello_ = new ModelloCarico(&TabBarcodeVer, this, this);
    plat::bindTableView(GridBarcodeVer, modello_);
}

// The members, the table among them, are destroyed before QWidget deletes its children. The grid
// therefore lets go of the model here, while the data behind it still exists.
TFrameDDTCarBarcodeVer::~TFrameDDTCarBarcodeVer() { GridBarcodeVer->setModel(nullptr); }

void TFrameDDTCarBarcodeVer::Inizializza() { SolaLettura = false; }

void TFrameDDTCarBarcodeVer::AbilitaControlli(bool abilita)
{
    // Only these three buttons follow the switch. Sorting, searching and withdrawing a
    // confirmation change nothing but the table in memory and are left as they are.
    for (QPushButton* b : {ButtonAcquisisci, ButtonFine, ButtonProponiArticolo}) b->setEnabled(abilita);
}

void TFrameDDTCarBarcodeVer::CaricaAnteprimaVerifica(const TNotaVerifica& nota) { CaricaAnteprimaVerifica(QString::number(nota.Id)); }

QVariant TFrameDDTCarBarcodeVer::valore(int riga, const char* campo) const
{
    // Reads any row without moving the current one, so loops over the table leave the user's
    // position alone. Writing through imposta does move it.
    return TabBarcodeVer.rowValue(riga, TabBarcodeVer.fieldIndex(QString::fromLatin1(campo)));
}

void TFrameDDTCarBarcodeVer::imposta(int riga, const char* campo, const QVariant& v)
{
    TabBarcodeVer.moveTo(riga);
    TabBarcodeVer.edit();
    TabBarcodeVer.fieldByName(QString::fromLatin1(campo)).setValue(v);
    TabBarcodeVer.post();
}

// Starts the check of a note afresh: boxes and table are emptied before anything is read, so
// nothing of the previous note remains. Counts from an earlier check are taken up only if the user
// agrees; otherwise each row starts at 0.
void TFrameDDTCarBarcodeVer::CaricaAnteprimaVerifica(const QString& id)
{
    IdDocumento = id;
    // A read-only state left by the previous note must not carry over to this one.
    SolaLettura = false;
    for (QLineEdit* e : {EditCodice, EditEstensione, EditCodice2, EditQuantita, EditImporto}) e->clear();
    TabBarcodeVer.emptyTable();
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    const ParametriSql p{{QStringLiteral("ID"), id.toLongLong()}};
    bool ricarica = false;
    {
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // One row carrying the tag is enough to show that a situation was saved, hence FIRST 1.
        // The tag is looked for in the notes' text, where ButtonAcquisisciClick puts it.
        ImpostaIstruzione(s, QStringLiteral("SELECT FIRST 1 1 FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID AND NOTE CONTAINING "
                                            "'<InfoPicking>'"),
                          p);
        s.execQuery();
        const bool salvata = !s.eof();
        // Closed before the question, so that no result stays open while the dialog waits for an
        // answer.
        s.close();
        // The question appears only when there is something to reload, as the && skips it
        // otherwise.
        ricarica = salvata && DomandaLettore(QStringLiteral("Caricare la situazione precedentemente salvata?"), nullptr, this);
    }
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Rows without an article code have nothing to check and are left out; NRIGA gives the order
    // that "Ord. originale" later restores.
    ImpostaIstruzione(s, QStringLiteral("SELECT NRIGA, CODICEARTICOLO, ESTENSIONECODICE, CODICEARTICOLOCLIFOR, QUANTITAINCIFRE, "
                                        "IMPORTO, SCONTO, SCONTO2, SCONTO3, NOTE FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID "
                                        "AND CODICEARTICOLO IS NOT NULL ORDER BY NRIGA"),
                      p);
    std::vector<plat::Dataset::Row> righe;
    // Two ways to treat a null: `v` keeps it for the descriptive fields, `n` turns it into 0 so
    // that quantities, amounts and discounts can be calculated with directly.
    const auto v = [&](int i) { return s.field(i).isNull() ? QVariant() : s.field(i).v; };
    const auto n = [&](int i) { return s.field(i).isNull() ? 0.0 : s.field(i).asFloat(); };
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString note = s.field(9).isNull() ? QString() : s.field(9).asString();
        const qint64 verificata = ricarica ? tagnote::LeggiInfoPickingCarico(note) : 0;
        // The values stand in the order of the table's fields, with the count after the quantity
        // although it comes from the note text. The code is trimmed because ConfermaArticolo
        // compares it exactly with the text in the box.
        righe.push_back({v(0), QVariant(s.field(1).asString().trimmed()), v(2), v(3), QVariant(n(4)), QVariant(verificata),
                         QVariant(n(5)), QVariant(n(6)), QVariant(n(7)), QVariant(n(8))});
    }
    s.close();
    TabBarcodeVer.appendRows(std::move(righe));
    modello_->refreshColumns();
    if (!TabBarcodeVer.isEmpty()) TabBarcodeVer.first();
}

// Lime when the count equals the row's quantity: 12 pieces with a count of 12 are coloured, with a
// count of 0 they are not. An index outside the table or a null quantity gives an invalid colour,
// which the model turns into no background.
QColor TFrameDDTCarBarcodeVer::ColoreRiga(int riga) const
{
    if (riga < 0 || riga >= TabBarcodeVer.recordCount()) return {};
    const QVariant q = valore(riga, "Quantita");
    if (q.isNull()) return {};
    // The quantity is a floating-point value and the count an integer, so they are compared within
    // a small tolerance rather than for equality.
    return std::abs(q.toDouble() - valore(riga, "QuantitaVerifica").toDouble()) < 1e-9 ? QColor(0, 255, 0) : QColor();
}

// Moves to the first row, in the table's present order, whose field starts with the text, ignoring
// case. With empty text or no match the current row stays where it was, so a further wrong letter
// does not lose the position.
void TFrameDDTCarBarcodeVer::trova(const char* campo, const QString& testo)
{
    if (testo.isEmpty() || TabBarcodeVer.isEmpty()) return;
    for (int r = 0; r < TabBarcodeVer.recordCount(); ++r)
        if (valore(r, campo).toString().startsWith(testo, Qt::CaseInsensitive)) {
            TabBarcodeVer.moveTo(r);
            return;
        }
}

void TFrameDDTCarBarcodeVer::EditCodiceChange() { trova("Codice", EditCodice->text()); }
void TFrameDDTCarBarcodeVer::EditCodice2Change() { trova("Codice2", EditCodice2->text()); }

// Copies the current row into the boxes and goes to the amount, so that a further Enter confirms
// the row when nothing differs.
void TFrameDDTCarBarcodeVer::AgganciaArticolo()
{
    if (TabBarcodeVer.isEmpty()) return;
    const int r = TabBarcodeVer.recNo();
    EditCodice->setText(valore(r, "Codice").toString());
    EditEstensione->setText(valore(r, "Estensione").toString());
    EditCodice2->setText(valore(r, "Codice2").toString());
    // Quantity and amount are written without the grid's amount format, whose thousands separators
    // numeroDigitato could not read back.
    EditQuantita->setText(plat::floatToStr(valore(r, "Quantita").toDouble()));
    EditImporto->setText(plat::floatToStr(valore(r, "ImportoTot").toDouble()));
    EditImporto->setFocus();
}

// Confirms the article in the boxes: finds its row, writes a differing quantity or amount to the
// note, then sets the count. Returns false and leaves the table's values unchanged when the code
// is not found, the quantity is not valid, the user declines or the write fails.
bool TFrameDDTCarBarcodeVer::ConfermaArticolo()
{
    int riga = -1;
    // The code must match in full and in case, unlike in the search: a code typed only in part
    // finds no row until Enter has picked it into the box.
    for (int r = 0; r < TabBarcodeVer.recordCount() && riga < 0; ++r)
        if (valore(r, "Codice").toString() == EditCodice->text()) riga = r;
    if (riga < 0) return false;
    // The pieces counted: a positive whole number, without which no unit
    // price can follow from the amount.
    double pezzi = 0;
    if (!numeroDigitato(EditQuantita->text(), pezzi) || pezzi < 1 || pezzi != std::floor(pezzi)) {
        Avviso(QStringLiteral("Attenzione: la Quantità deve essere un numero intero positivo"));
        EditQuantita->setFocus();
        return false;
    }
    const qint64 quantita = qint64(pezzi);
    double importo = 0;
    // An amount that is empty or cannot be read counts as 0, and so shows up as a difference
    // whenever the row has an amount.
    if (!numeroDigitato(EditImporto->text(), importo)) importo = 0;
    // Small tolerances keep rounding from the trip through text from passing for a change and
    // raising the question needlessly.
    const bool differenza = std::abs(valore(riga, "Quantita").toDouble() - pezzi) > 1e-9 ||
                            std::abs(valore(riga, "ImportoTot").toDouble() - importo) > 1e-7;
    if (differenza) {
        // Write permission matters only here. A confirmation without differences touches just the
        // table in memory, so it also works on a read-only page.
        if (!Scrivibile()) return false;
        if (!DomandaLettore(QStringLiteral("È stata rilevata una differenza di quantità e/o prezzo rispetto al testo del "
                                           "documento per l'articolo corrente: procedere con l'aggiornamento del documento?"),
                            nullptr, this))
            return false;
        // Released only after the user has agreed, so declining leaves the note's lock untouched.
        RilasciaNota();
        bool scritto = false;
        TTabXForm* ctx = ModuloDocumenti->Contesto();
        try {
            TAmbitoScrittura scope(ctx->IBDatabase1, ctx->IBTransaction1);
            scope.Esegui(QStringLiteral("UPDATE RIGHEDDTCAR SET QUANTITAINCIFRE = :QUANTITA, PREZZOUNITARIO = :PREZZO, IMPORTO = "
                                        ":IMPORTO WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                         {{QStringLiteral("QUANTITA"), quantita},
                          {QStringLiteral("PREZZO"), PrezzoDaImporto(importo, quantita, valore(riga, "Sconto").toDouble(),
                                                                    valore(riga, "Sconto2").toDouble(),
                                                                    valore(riga, "Sconto3").toDouble())},
                          {QStringLiteral("IMPORTO"), importo},
                          {QStringLiteral("ID"), IdDocumento.toLongLong()},
                          {QStringLiteral("NRIGA"), valore(riga, "NRiga")}});
            scope.Conferma();
            // Set only after Conferma has returned. If anything before it throws ErroreScrittura,
            // the flag stays false and the table keeps the old values, matching what the user was
            // told.
            scritto = true;
        } catch (const ErroreScrittura&) {
            Errore(QString::fromUtf8(kErroreSalvataggio));
        }
        // Reached after a caught write error too, so that a failed save does not leave the note
        // released.
        RibloccaNota();
        if (!scritto) return false;
    }
    TabBarcodeVer.moveTo(riga);
    TabBarcodeVer.edit();
    // Quantity and count receive the same number, which is what turns the row lime. The count
    // reaches the database only with "Acquisisci".
    TabBarcodeVer.fieldByName(QStringLiteral("Quantita")).setValue(double(quantita));
    TabBarcodeVer.fieldByName(QStringLiteral("QuantitaVerifica")).setValue(quantita);
    TabBarcodeVer.fieldByName(QStringLiteral("ImportoTot")).setValue(importo);
    TabBarcodeVer.post();
    // The colour affects the whole row, not just the cells whose values changed, so the visible
    // grid is painted again.
    GridBarcodeVer->viewport()->update();
    return true;
}

// Withdraws the confirmation in memory only. A quantity or amount that ConfermaArticolo has
// already written to the note stays as written.
void TFrameDDTCarBarcodeVer::ButtonAnnullaConfermaClick()
{
    if (TabBarcodeVer.isEmpty()) return;
    const int r = TabBarcodeVer.recNo();
    if (valore(r, "QuantitaVerifica").toLongLong() > 0) imposta(r, "QuantitaVerifica", 0);
}

void TFrameDDTCarBarcodeVer::ButtonProponiArticoloClick()
{
    // Rows count from 0, so with three rows the last is 2 and 2 >= 3 - 1 ends the proposals. The
    // next row is offered whether or not it has been checked already.
    if (TabBarcodeVer.isEmpty() || TabBarcodeVer.recNo() >= TabBarcodeVer.recordCount() - 1) {
        Avviso(QStringLiteral("Nessun articolo da proporre"));
        return;
    }
    TabBarcodeVer.moveTo(TabBarcodeVer.recNo() + 1);
    AgganciaArticolo();
}

// Reorders the table by taking out whole rows, hidden fields included, so counts and discounts
// move with their articles. Afterwards the first row is current, whichever was before. `campo`
// must name one of the table's fields.
void TFrameDDTCarBarcodeVer::Ordina(const QString& campo)
{
    if (TabBarcodeVer.isEmpty()) return;
    const int chiave = TabBarcodeVer.fieldIndex(campo);
    const bool numerico = campo == QLatin1String("NRiga");
    std::vector<plat::Dataset::Row> righe;
    for (int r = 0; r < TabBarcodeVer.recordCount(); ++r) {
        plat::Dataset::Row x;
        for (int c = 0; c < TabBarcodeVer.fieldCount(); ++c) x.push_back(TabBarcodeVer.rowValue(r, c));
        righe.push_back(std::move(x));
    }
    // A stable sort keeps rows with the same code in the order they had. Row numbers are compared
    // as numbers, since as text 10 would come before 9.
    std::stable_sort(righe.begin(), righe.end(), [&](const plat::Dataset::Row& a, const plat::Dataset::Row& b) {
        if (numerico) return a[size_t(chiave)].toLongLong() < b[size_t(chiave)].toLongLong();
        return a[size_t(chiave)].toString().compare(b[size_t(chiave)].toString(), Qt::CaseInsensitive) < 0;
    });
    TabBarcodeVer.emptyTable();
    TabBarcodeVer.appendRows(std::move(righe));
    TabBarcodeVer.first();
}

// Saves the counts of all rows, those still at 0 included, into the rows' notes; the next load
// finds them there and offers to take them up again.
void TFrameDDTCarBarcodeVer::ButtonAcquisisciClick()
{
    if (!Scrivibile()) return;
    if (!Conferma(QStringLiteral("Salvare la situazione attuale?"))) return;
    RilasciaNota();
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    bool salvata = false;
    try {
        TAmbitoScrittura scope(ctx->IBDatabase1, ctx->IBTransaction1);
        // Declared after the write scope and therefore destroyed before it; its reads share the
        // scope's transaction.
        plat::Statement leggi(&ctx->IBDatabase1, &ctx->IBTransaction1);
        leggi.setSql(QStringLiteral("SELECT NOTE FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"));
        for (int r = 0; r < TabBarcodeVer.recordCount(); ++r) {
            leggi.setParam(QStringLiteral("ID"), IdDocumento.toLongLong());
            leggi.setParam(QStringLiteral("NRIGA"), valore(r, "NRiga"));
            leggi.execQuery();
            // The note is read afresh because the table does not hold it, and its text is passed
            // on to NoteConInfoPicking together with the new tag. A missing row or null note
            // counts as empty text.
            const QString note = leggi.eof() || leggi.field(0).isNull() ? QString() : leggi.field(0).asString();
            leggi.close();
            const QString tag = tagnote::TestoInfoPickingCarico(ctx->GetNumUser(), valore(r, "QuantitaVerifica").toLongLong());
            scope.Esegui(QStringLiteral("UPDATE RIGHEDDTCAR SET NOTE = :NOTE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                         {{QStringLiteral("NOTE"), tagnote::NoteConInfoPicking(note, tag)},
                          {QStringLiteral("ID"), IdDocumento.toLongLong()},
                          {QStringLiteral("NRIGA"), valore(r, "NRiga")}});
        }
        // One confirmation for the whole loop, so success is reported only when every row went
        // through.
        scope.Conferma();
        salvata = true;
    } catch (const ErroreScrittura&) {
        Errore(QString::fromUtf8(kErroreSalvataggio));
    } catch (const plat::DbError& e) {
        // The reads run on their own statement rather than through scope.Esegui, so their failure
        // is caught separately and its SQL is passed to SalvaErroreSql here.
        SalvaErroreSql(QStringLiteral("SELECT NOTE FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                       {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
        Errore(QString::fromUtf8(kErroreSalvataggio));
    }
    if (!TabBarcodeVer.isEmpty()) TabBarcodeVer.first();
    RibloccaNota();
    // Shown last, once the note has been through RibloccaNota, so the message does not hold up
    // taking the lock again.
    if (salvata) Informazione(QStringLiteral("Situazione salvata"));
}

bool TFrameDDTCarBarcodeVer::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return TFrameVerificaDDT::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Exceptions must not escape into Qt's event handling, so they are shown as a message and the
    // key counts as handled.
    try {
        // A point, as the numeric keypad may send it, is entered as the decimal comma; returning
        // true keeps the point itself from being typed as well.
        if ((o == EditQuantita || o == EditImporto) && k->text() == QLatin1String(".")) {
            static_cast<QLineEdit*>(o)->insert(QStringLiteral(","));
            return true;
        }
        if (!invio) return TFrameVerificaDDT::eventFilter(o, e);
        // In the code boxes the search has already moved the current row while typing, so Enter
        // takes that row: typing "AB" and Enter picks the first code starting with AB, if there is
        // one.
        if (o == EditCodice || o == EditCodice2 || o == GridBarcodeVer) {
            AgganciaArticolo();
            return true;
        }
        if ((o == EditQuantita || o == EditImporto) && !TabBarcodeVer.isEmpty()) {
            // The result is not needed, since the key is used up either way; after a refused
            // quantity the focus is already back in its box.
            ConfermaArticolo();
            return true;
        }
    } catch (const std::exception& ex) {
        Errore(QString::fromUtf8(ex.what()));
        return true;
    }
    return TFrameVerificaDDT::eventFilter(o, e);
}

void RegistraVerificaBarcodeDDTCar()
{
    RegistraApertura(Finestre::VerificaBarcodeDDTCar, [](TRichiestaApertura& r) { r.Finestra = new TFrameDDTCarBarcodeVer(r.Padre); });
}

} // namespace warf
