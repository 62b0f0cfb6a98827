/*
 * Adds transport data, and for orders the customer's order reference, to the shared invoicing
 * dialog, serving either the ORDC or the CORRISP table. The table name selects the base dialog's
 * mode; the constructor then builds the extra groups and fills them from the lookup tables and the
 * header row. On saving, the base dialog calls back into VerificheAggiuntive, which can stop the
 * save, and ColonneAggiuntive, which extends its UPDATE. For orders, the values loaded at opening
 * are kept as a baseline, because payment, bank and charges may not change while payment deadlines
 * exist. The columns involved are declared here too, and they differ between the two tables.
 */
#include "documents/core/trasporto/IntestFattGen.h"

#include <QGridLayout>
#include <QLabel>
#include <QTime>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>
#include <utility>

#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Returns false in every case, so a failed check can warn, move the focus and stop the save in a
// single return statement.
bool avviso(const QString& testo, QWidget* campo)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK);
    // Focus is set after the message call, so that it ends on the field to correct; a null field
    // means that only the message is shown.
    if (campo) campo->setFocus();
    return false;
}

// A typed amount: empty counts as 0; false when it is not a number.
bool importo(const QString& testo, double& valore)
{
    // Zeroed before parsing, so the value is 0 after a failed parse too. leggiTrasporto counts on
    // this, since it ignores the returned flag.
    valore = 0;
    if (testo.trimmed().isEmpty()) return true;
    const auto d = plat::Decimal::fromText(testo);
    if (!d) return false;
    valore = d->toDouble();
    return true;
}

// The value to store for a typed number. Unlike importo, empty text gives NULL and not 0, so a
// blank charge stays distinct from a typed 0. Text that is not a number gives NULL as well,
// without any signal, which is why VerificheAggiuntive has to refuse such text beforehand.
QVariant numeroONull(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return QVariant();
    const auto d = plat::Decimal::fromText(testo);
    return d ? d->toVariant() : QVariant();
}

// A typed date: empty is none (valid); `ok` false when it is not a date.
QDate dataTesto(const QString& testo, bool& ok)
{
    ok = true;
    if (testo.trimmed().isEmpty()) return {};
    const QDate d = TestoInData(testo.trimmed());
    ok = DataImpostata(d);
    return ok ? d : QDate();
}

// "hh:nn", one-digit hours allowed; `ok` false for anything else.
QString oraTesto(const QString& testo, bool& ok)
{
    ok = true;
    const QString t = testo.trimmed();
    if (t.isEmpty()) return {};
    // The format wants two hour digits, so four characters are taken as a missing leading zero:
    // "9:30" is parsed as "09:30", while "14:05" is parsed unchanged. The result is always written
    // back with two-digit hours.
    const QTime o = QTime::fromString(t.length() == 4 ? QLatin1Char('0') + t : t, QStringLiteral("hh:mm"));
    ok = o.isValid();
    return ok ? o.toString(QStringLiteral("hh:mm")) : QString();
}

// Shortens the column lists below; both strings must be Latin-1.
ColumnDecl col(const char* nome, const char* tipo) { return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo)}; }

} // namespace

// Any name other than ORDC gives the CORRISP mode. The result is an argument to the base
// constructor, so this runs before the form's own members exist and must depend on the parameter
// alone. The letter of intent's data and "Info 3" are on for orders only, in step with their
// columns, which are declared below for ORDC and not for CORRISP.
TIntestFattDDTForm::TModoIntestazione TIntestFattGenForm::modoPer(const QString& tabella)
{
    const bool ordine = tabella == QLatin1String("ORDC");
    TIntestFattDDTForm::TModoIntestazione m;
    m.Testata = ordine ? QStringLiteral("ORDC") : QStringLiteral("CORRISP");
    m.Righe = ordine ? QStringLiteral("RIGHEORDC") : QStringLiteral("RCORRISP");
    m.Conversione = false;
    m.ModoFornitore = false;
    m.DatiLettera = ordine;
    m.Info3 = ordine;
    m.MessaggioDataProt = QStringLiteral("Attenzione: Data prot. es. non valida");
    return m;
}

// Declares the columns that the dialog reads and writes. A field added to ColonneAggiuntive needs
// its column here, on both tables if its assignment is placed before the orders-only part of the
// UPDATE.
void DichiaraSchemaIntestFattGen(Schema& s)
{
    // The invoicing data, on orders and receipts alike.
    for (const char* t : {"ORDC", "CORRISP"}) {
        // Built anew for each table, so the additions of one pass do not pile up in the next.
        std::vector<ColumnDecl> c = ColonneBancaFatturazione();
        c.push_back(col("INFO2", "DECIMAL(15,4)"));
        const std::vector<ColumnDecl> v = ColonneAgenteValuta();
        c.insert(c.end(), v.begin(), v.end());
        c.insert(c.end(), {col("GENERARENOTEESENZIONE", "VARCHAR(1)"),
                           col("TRASPORTOACURA", "VARCHAR(20)"),
                           col("VETTORE", "VARCHAR(10)"),
                           col("PORTO", "VARCHAR(10)"),
                           col("CAUSALETRASPORTO", "VARCHAR(10)"),
                           col("DATAINIZIOTRASP", "DATE"),
                           col("PESO", "DECIMAL(15,3)"),
                           col("COLLI", "INTEGER"),
                           col("ASPETTOBENI", "VARCHAR(40)"),
                           col("SPESETRASPORTO", "DECIMAL(15,2)"),
                           col("SPESEIMBALLO", "DECIMAL(15,2)")});
        s.addColumns(QString::fromLatin1(t), c);
    }
    // INFO1 and ORAINIZIOTRASP are kept out of the shared list because their types differ: here
    // they are text, on CORRISP a decimal and a TIME. Code that handles both tables has to cope
    // with either type.
    s.addColumns(QStringLiteral("ORDC"), {col("INFO1", "VARCHAR(30)"), col("ORAINIZIOTRASP", "VARCHAR(5)"),
                                          col("DATAORDINECLI", "DATE"), col("NUMEROORDINECLI", "VARCHAR(30)"),
                                          col("PROTOCOLLOESAGENZIAENTRATE", "VARCHAR(30)"),
                                          col("DATAPROTESAGENZIAENTRATE", "DATE"), col("INFO3", "VARCHAR(50)")});
    s.addColumns(QStringLiteral("CORRISP"), {col("INFO1", "DECIMAL(15,4)"), col("ORAINIZIOTRASP", "TIME")});
    // The rate of each currency, proposed when a currency is chosen.
    s.addColumns(QStringLiteral("DIVISE"), {col("CAMBIO", "DECIMAL(15,6)")});
}

// The base constructor runs first and creates the shared fields and LayoutRadice, which the two
// steps in the body use. ordine_ repeats the test made in modoPer, so the two must stay in
// agreement.
TIntestFattGenForm::TIntestFattGenForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& tabella, const QString& id)
    : TIntestFattDDTForm(owner, slotModulo, id, modoPer(tabella)), ordine_(tabella == QLatin1String("ORDC"))
{
    setObjectName(QStringLiteral("IntestFattGenForm"));
    // The payment start is shown and written back as it is.
    EditDecorrenza->setReadOnly(true);
    // The order matters: reading fills the combos and edits that this step creates.
    costruisciTrasporto();
    leggiTrasporto();
}

void TIntestFattGenForm::costruisciTrasporto()
{
    // Creates a field with an optional length limit. Its parent is the dialog at first; adding it
    // to the group's grid moves it into the group.
    auto campo = [this](int lunghezza) {
        auto* e = new QLineEdit(this);
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        return e;
    };
    GroupTrasporto = new QGroupBox(QStringLiteral("Dati di trasporto"), this);
    GroupTrasporto->setObjectName(QStringLiteral("GroupTrasporto"));
    ButtonVettore = new QPushButton(QStringLiteral("&Vettore"), GroupTrasporto);
    ButtonVettore->setAutoDefault(false);
    ComboVettore = new QComboBox(GroupTrasporto);
    ComboACura = new QComboBox(GroupTrasporto);
    // The blank first entry means no choice. The text itself is stored here, not a code, so
    // changing one of these words would stop existing records from matching.
    ComboACura->addItems({QString(), QStringLiteral("MITTENTE"), QStringLiteral("DESTINATARIO"), QStringLiteral("VETTORE")});
    ComboPorto = new QComboBox(GroupTrasporto);
    ComboAspettoBeni = new QComboBox(GroupTrasporto);
    ComboAspettoBeni->setEditable(true);
    // Free text is allowed but does not join the list. The limit of 40 set on the line edit
    // matches the column's VARCHAR(40), and that line edit exists only once the combo is editable.
    ComboAspettoBeni->setInsertPolicy(QComboBox::NoInsert);
    ComboAspettoBeni->lineEdit()->setMaxLength(40);
    ComboCausale = new QComboBox(GroupTrasporto);
    EditSpeseTrasporto = campo(15);
    EditSpeseImballo = campo(15);
    EditDataInizioTrasp = new TEditData(GroupTrasporto);
    EditDataInizioTrasp->setMaxLength(10);
    EditOraInizioTrasp = campo(5);
    EditPeso = campo(15);
    // Nine digits at most, so the largest entry, 999999999, still fits the 32-bit int used when
    // checking and saving.
    EditColli = campo(9);
    for (QLineEdit* e : {EditSpeseTrasporto, EditSpeseImballo, EditPeso}) PuntoInVirgola(e);
    auto* g = new QGridLayout(GroupTrasporto);
    auto etichetta = [this](const char* t, QWidget* w) { return EtichettaPulsante(QString::fromUtf8(t), w, GroupTrasporto); };
    g->addWidget(ButtonVettore, 0, 0);
    g->addWidget(ComboVettore, 0, 1, 1, 3);
    // Two label/field pairs a row below the carrier.
    const std::pair<const char*, QWidget*> coppie[] = {
        {"A cura del", ComboACura},           {"Porto", ComboPorto},
        {"Spese &trasp.", EditSpeseTrasporto}, {"Spese &imballo", EditSpeseImballo},
        {"Aspetto Beni", ComboAspettoBeni},   {"Causale", ComboCausale},
        {"Data inizio trasp.", EditDataInizioTrasp}, {"Ora", EditOraInizioTrasp},
        {"Peso", EditPeso},                   {"Colli", EditColli},
    };
    for (int i = 0; i < int(std::size(coppie)); ++i) {
        // Pairs fill the grid left to right from row 1, row 0 being the carrier's. For example, i
        // = 5 ("Causale") gives row 3 and column 2 for the label, with the field in column 3.
        const int riga = 1 + i / 2, colonna = (i % 2) * 2;
        g->addWidget(etichetta(coppie[i].first, coppie[i].second), riga, colonna);
        g->addWidget(coppie[i].second, riga, colonna + 1);
    }

    GroupOrdineCliente = new QGroupBox(QStringLiteral("Ordine cliente"), this);
    EditDataOrdineCli = new TEditData(GroupOrdineCliente);
    EditDataOrdineCli->setMaxLength(10);
    EditNumeroOrdineCli = new QLineEdit(GroupOrdineCliente);
    EditNumeroOrdineCli->setMaxLength(30);
    auto* o = new QGridLayout(GroupOrdineCliente);
    o->addWidget(new QLabel(QStringLiteral("Data ordine"), GroupOrdineCliente), 0, 0);
    o->addWidget(EditDataOrdineCli, 0, 1);
    o->addWidget(new QLabel(QStringLiteral("Numero ordine"), GroupOrdineCliente), 0, 2);
    o->addWidget(EditNumeroOrdineCli, 0, 3);
    // The group is only hidden for receipts: its fields exist in both modes, so they can be used
    // without null checks.
    GroupOrdineCliente->setVisible(ordine_);

    // Before the Ok/Cancel row.
    const int dove = std::max(0, LayoutRadice->count() - 1);
    // With six items in the layout, dove is 5: the groups take positions 5 and 6, and the
    // Ok/Cancel row moves to 7, still last.
    LayoutRadice->insertWidget(dove, GroupTrasporto);
    LayoutRadice->insertWidget(dove + 1, GroupOrdineCliente);
    // The activated signal comes from a choice made by the user, not from setCurrentIndex, so
    // loading a record does not run ComboACuraChange.
    connect(ComboACura, &QComboBox::activated, this, [this] { plat::runGuarded([this] { ComboACuraChange(); }, this); });
}

// Fills the lists first and then selects the stored values in them; the selections would find
// nothing in the opposite order. For orders it finally records the baseline that
// VerificheAggiuntive compares against.
void TIntestFattGenForm::leggiTrasporto()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    auto lista = [&](const char* sql, QComboBox* combo, QStringList* codici) {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QString::fromLatin1(sql));
        q.open();
        // Coded lists start with a blank entry that has no code, so combo index i stands for
        // codici[i - 1]. The selections below and the codice lambda in ColonneAggiuntive both
        // depend on this shift.
        if (codici) combo->addItem(QString());
        for (; !q.eof(); q.next()) {
            if (codici) {
                *codici << q.field(0)->asString();
                combo->addItem(q.field(1)->asString());
            } else {
                combo->addItem(q.field(0)->asString());
            }
        }
    };
    lista("SELECT CODICE, DESCRIZIONE FROM CAUTRAS ORDER BY DESCRIZIONE", ComboCausale, &codiciCausali_);
    lista("SELECT DESCRIZIONE FROM ASPETTO ORDER BY DESCRIZIONE", ComboAspettoBeni, nullptr);
    lista("SELECT CODICE, DESCRIZIONE FROM PORTO ORDER BY DESCRIZIONE", ComboPorto, &codiciPorti_);
    lista("SELECT CODICE, DESCRIZIONE FROM VETTORI ORDER BY DESCRIZIONE", ComboVettore, &codiciVettori_);

    bool ok = false;
    const qint64 id = id_.toLongLong(&ok);
    // Without a numeric id there is no row to read: the lists stay filled and no stored value is
    // loaded.
    if (!ok) return;
    plat::Query h(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // A table name cannot be a bound parameter, so it is joined into the text, while the id is
    // bound.
    h.setSql(QStringLiteral("SELECT A.* FROM ") + testata_ + QStringLiteral(" A WHERE A.ID = :ID"));
    h.setParam(QStringLiteral("ID"), id);
    h.open();
    if (h.eof()) return;
    auto t = [&](const char* c) {
        const plat::Field& f = h.fieldByName(QString::fromLatin1(c));
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    auto d = [&](const char* c) {
        const plat::Field& f = h.fieldByName(QString::fromLatin1(c));
        return f.isNull() ? QString() : plat::dateToStr(f.asDate());
    };
    // A code at position 2 selects entry 3, past the blank one. A code that is empty or absent
    // from the list gives -1 + 1 = 0, the blank entry.
    ComboVettore->setCurrentIndex(codiciVettori_.indexOf(t("VETTORE")) + 1);
    ComboACura->setCurrentIndex(std::max(0, ComboACura->findText(t("TRASPORTOACURA"), Qt::MatchExactly)));
    ComboPorto->setCurrentIndex(codiciPorti_.indexOf(t("PORTO")) + 1);
    ComboCausale->setCurrentIndex(codiciCausali_.indexOf(t("CAUSALETRASPORTO")) + 1);
    // A text typed outside the list comes back as typed.
    const int aspetto = ComboAspettoBeni->findText(t("ASPETTOBENI"), Qt::MatchExactly);
    // This list gets no blank entry of its own, so a header without a value normally takes the
    // other branch, which empties the text instead of leaving the first description showing.
    if (aspetto >= 0) ComboAspettoBeni->setCurrentIndex(aspetto);
    else ComboAspettoBeni->setEditText(t("ASPETTOBENI"));
    EditSpeseTrasporto->setText(t("SPESETRASPORTO"));
    EditSpeseImballo->setText(t("SPESEIMBALLO"));
    EditDataInizioTrasp->setText(d("DATAINIZIOTRASP"));
    const plat::Field& ora = h.fieldByName(QStringLiteral("ORAINIZIOTRASP"));
    // Five characters keep "hh:mm" and cut any seconds, so "09:30:00" shows as "09:30", the form
    // oraTesto accepts.
    EditOraInizioTrasp->setText(ora.isNull() ? QString() : ora.asString().left(5));
    EditPeso->setText(t("PESO"));
    EditColli->setText(t("COLLI"));
    if (!ordine_) return;
    EditDataOrdineCli->setText(d("DATAORDINECLI"));
    EditNumeroOrdineCli->setText(t("NUMEROORDINECLI"));
    // The baseline is copied from the edits and not from the query, so the later comparison sets
    // displayed text against displayed text and formatting alone cannot look like a change.
    pagamento_ = EditPagamento->text();
    banca_ = EditBanca->text();
    descrizioneBanca_ = EditDescrizioneBanca->text();
    abi_ = EditABI->text();
    cab_ = EditCAB->text();
    cc_ = EditCC->text();
    importo(EditSpeseTrasporto->text(), speseTrasporto_);
    importo(EditSpeseImballo->text(), speseImballo_);
    TDataModuleLert* dm = *slot_;
    const QDate data = h.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    // The deadline lookup runs only when both settings are "1". When the result is false, the
    // dialog lets payment, bank and charges change freely.
    conScadenze_ = dm->ValoreTabX(QStringLiteral("ModoContabScad"), false) == QLatin1String("1") &&
                   dm->ValoreTabX(QStringLiteral("AbilitaScadOrdC"), false) == QLatin1String("1") &&
                   dm->VerificaEsistenzaScadOrdCli(data.isValid() ? plat::dateToStr(data) : QString(), t("NDOCUMENTO"),
                                                   t("LINEA"));
}

// Disabling the combo does not clear it: a carrier already selected stays selected and is still
// written on saving.
void TIntestFattGenForm::ComboACuraChange()
{
    const bool vettore = ComboACura->currentText() == QLatin1String("VETTORE");
    ButtonVettore->setEnabled(vettore);
    ComboVettore->setEnabled(vettore);
}

// Format checks come first and apply to both tables; the deadline checks follow and can assume
// valid amounts. The first failure shows its message and ends the checks. ColonneAggiuntive relies
// on these checks, because it turns unreadable input into NULL without a message.
bool TIntestFattGenForm::VerificheAggiuntive()
{
    bool ok = false;
    if (ordine_) {
        dataTesto(EditDataOrdineCli->text(), ok);
        if (!ok) return avviso(QStringLiteral("Attenzione: data ordine cliente non valida"), EditDataOrdineCli);
    }
    // Kept for the comparison in cents at the end. Empty counts as 0, so clearing a charge of 0 is
    // no change; 10,004 rounds to 1000 cents like 10, while 10,01 gives 1001 and is refused when
    // deadlines exist.
    double trasporto = 0, imballo = 0;
    if (!importo(EditSpeseTrasporto->text(), trasporto))
        return avviso(QStringLiteral("Attenzione: spese trasporto non valide"), EditSpeseTrasporto);
    if (!importo(EditSpeseImballo->text(), imballo))
        return avviso(QStringLiteral("Attenzione: spese imballo non valide"), EditSpeseImballo);
    dataTesto(EditDataInizioTrasp->text(), ok);
    if (!ok) return avviso(QStringLiteral("Attenzione: data inizio trasporto non valida"), EditDataInizioTrasp);
    oraTesto(EditOraInizioTrasp->text(), ok);
    if (!ok) return avviso(QStringLiteral("Attenzione: ora inizio trasporto non valida"), EditOraInizioTrasp);
    if (!EditPeso->text().trimmed().isEmpty() && !plat::Decimal::fromText(EditPeso->text()))
        return avviso(QStringLiteral("Attenzione: peso non valido"), EditPeso);
    if (!EditColli->text().trimmed().isEmpty()) {
        // Only the flag matters here; the number is converted again on saving. "12" passes and
        // "1,5" does not, since packages are whole.
        EditColli->text().trimmed().toInt(&ok);
        if (!ok) return avviso(QStringLiteral("Attenzione: numero colli non valido"), EditColli);
    }
    if (!conScadenze_) return true;
    // An exact text comparison, so even an added space counts as a change.
    if (EditPagamento->text() != pagamento_)
        return avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\rPer poter cambiare il pagamento è necessario "
                                     "azzerare prima le scadenze"),
                      EditPagamento);
    if (EditBanca->text() != banca_ || EditDescrizioneBanca->text() != descrizioneBanca_ || EditABI->text() != abi_ ||
        EditCAB->text() != cab_ || EditCC->text() != cc_)
        return avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\rPer poter cambiare riferimenti bancari è "
                                     "necessario azzerare prima le scadenze"),
                      EditBanca);
    // Amounts compared in cents: 10 and 10,00 are the same charge.
    if (std::llround(trasporto * 100) != std::llround(speseTrasporto_ * 100) ||
        std::llround(imballo * 100) != std::llround(speseImballo_ * 100))
        return avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\rPer poter cambiare importi è necessario "
                                     "azzerare prima le scadenze"),
                      EditSpeseTrasporto);
    return true;
}

// Each :G_ name in the added text needs an entry of the same name in v, so the two must be edited
// together. The text starts with a comma because it continues an existing SET list.
void TIntestFattGenForm::ColonneAggiuntive(QString& sql, ParametriSql& v)
{
    auto codice = [](const QStringList& codici, QComboBox* combo) {
        const int i = combo->currentIndex();
        // Entry 3 yields codici[2]; the blank entry 0 and the "nothing selected" index -1 both
        // yield NULL.
        return i >= 1 && i <= codici.size() ? QVariant(codici[i - 1]) : QVariant();
    };
    bool ok = false;
    const QDate inizio = dataTesto(EditDataInizioTrasp->text(), ok);
    const QString ora = oraTesto(EditOraInizioTrasp->text(), ok);
    bool colli = false;
    // Empty text makes the conversion fail, so a blank package count is stored as NULL and not as
    // 0.
    const int nColli = EditColli->text().trimmed().toInt(&colli);
    sql += QStringLiteral(", PORTO = :G_PORTO, TRASPORTOACURA = :G_ACURA, VETTORE = :G_VETTORE, SPESETRASPORTO = :G_SPTR, "
                          "SPESEIMBALLO = :G_SPIMB, ASPETTOBENI = :G_ASPETTO, DATAINIZIOTRASP = :G_DATATR, "
                          "ORAINIZIOTRASP = :G_ORATR, PESO = :G_PESO, COLLI = :G_COLLI, CAUSALETRASPORTO = :G_CAUS");
    v.push_back({QStringLiteral("G_PORTO"), codice(codiciPorti_, ComboPorto)});
    v.push_back({QStringLiteral("G_ACURA"), TestoONull(ComboACura->currentText())});
    v.push_back({QStringLiteral("G_VETTORE"), codice(codiciVettori_, ComboVettore)});
    v.push_back({QStringLiteral("G_SPTR"), numeroONull(EditSpeseTrasporto->text())});
    v.push_back({QStringLiteral("G_SPIMB"), numeroONull(EditSpeseImballo->text())});
    v.push_back({QStringLiteral("G_ASPETTO"), TestoONull(ComboAspettoBeni->currentText())});
    v.push_back({QStringLiteral("G_DATATR"), inizio.isValid() ? QVariant(inizio) : QVariant()});
    // The same "hh:mm" text is bound for both tables, although the column is VARCHAR(5) on ORDC
    // and TIME on CORRISP.
    v.push_back({QStringLiteral("G_ORATR"), ora.isEmpty() ? QVariant() : QVariant(ora)});
    v.push_back({QStringLiteral("G_PESO"), numeroONull(EditPeso->text())});
    v.push_back({QStringLiteral("G_COLLI"), colli ? QVariant(nColli) : QVariant()});
    v.push_back({QStringLiteral("G_CAUS"), codice(codiciCausali_, ComboCausale)});
    // The two columns that follow are declared for ORDC alone, so naming them in an UPDATE of
    // CORRISP would make the statement fail.
    if (!ordine_) return;
    const QDate dataOrdine = dataTesto(EditDataOrdineCli->text(), ok);
    sql += QStringLiteral(", DATAORDINECLI = :G_DATAORD, NUMEROORDINECLI = :G_NUMORD");
    v.push_back({QStringLiteral("G_DATAORD"), dataOrdine.isValid() ? QVariant(dataOrdine) : QVariant()});
    v.push_back({QStringLiteral("G_NUMORD"), TestoONull(EditNumeroOrdineCli->text())});
}

} // namespace warf
