/*
 * Builds the pages of the withholding-tax register and the dialog for a new row, and moves values
 * between their fields, the current row and the database. One column table drives the browse and
 * edit pages, so their fields are reached by column name. On the edit page a changed value starts
 * the calculation when its field loses focus; storing checks the typed fields and updates the row
 * on the context's main transaction. The search page only adds conditions to its caller's
 * statement, and the dialog only checks the data it hands back. Supplier names follow their codes
 * through short single-shot timers.
 */
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/RitenuteAcconto.h"
#include "accounting/ritenute/FattRaComune.h"
#include "accounting/ritenute/FattRaForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

// ------------------------------------------------------------------ shared

const std::vector<TColonnaFattRa>& ColonneFattRa()
{
    // The order here is the order on the browse and edit pages, and the name is at once the
    // database column and the key in Campi. The code below looks fields up with Campi[name] and
    // uses the pointer directly; on a std::map a name dropped or renamed here would give a null
    // pointer there, so change both together. The kind decides how a value is formatted and, on
    // the edit page, which sort of field is created.
    static const std::vector<TColonnaFattRa> c = {
        {"DATAFATTURA", "Data Fattura", TColonnaFattRa::Data},
        {"NUMEROFATTURA", "Numero Fattura", TColonnaFattRa::Testo},
        {"FORNITORE", "Fornitore", TColonnaFattRa::Testo},
        {"RATA", "Rata", TColonnaFattRa::Intero},
        {"COMPENSI", "Compensi", TColonnaFattRa::Importo},
        {"IVA", "IVA", TColonnaFattRa::Importo},
        {"RIMBORSI", "Rimborsi", TColonnaFattRa::Importo},
        {"TOTALEFATTURA", "Totale fattura", TColonnaFattRa::Importo},
        {"ALTRESOMMENONSOGG", "Somma non sogg.", TColonnaFattRa::Importo},
        {"PERCDAASSARITENUTA", "% da ass.riten.", TColonnaFattRa::Importo},
        {"IMPONIBILEIRPEF", "Impon.IRPEF", TColonnaFattRa::Importo},
        {"IMPORTODAPAGARE", "Imp.da pagare", TColonnaFattRa::Importo},
        {"COMPENSONETTO", "Compenso Netto", TColonnaFattRa::Importo},
        {"IMPORTORITENUTA", "Imp. Ritenuta", TColonnaFattRa::Importo},
        {"PERCRITENUTA", "% Rit.acconto", TColonnaFattRa::Importo},
        {"DATAPAGAMENTO", "Data Pagamento", TColonnaFattRa::Data},
        {"DATASCADENZAVERS", "Data Scad.Vers.", TColonnaFattRa::Data},
        {"PERCENSARCO", "% ENASARCO", TColonnaFattRa::Importo},
        {"IMPORTOENASARCO", "Imp.ENASARCO", TColonnaFattRa::Importo},
        {"SCADENZAENASARCO", "Scad.ENASARCO", TColonnaFattRa::Data},
        {"ID", "ID", TColonnaFattRa::Intero},
        {"GIRORITENUTA", "Cod. int. giro rit.", TColonnaFattRa::Intero},
    };
    // Built once on the first call and returned by reference, so callers may keep references to
    // its entries.
    return c;
}

// Turns the apostrophe into the acute accent U+00B4, so that typed text matches the stored form:
// D'AMICO is looked up as D´AMICO. The statements bind their values, so this serves the comparison
// and not the quoting. Any new comparison on a supplier code or an invoice number needs it too.
QString ComeMemorizzato(const QString& testo)
{
    QString t = testo;
    return t.replace(QLatin1Char('\''), QChar(0x00B4));
}

// Gives an empty name for a blank code, a closed connection, an unknown code or a failed read. The
// name is only a help beside the code and is fetched from a timer while the user types, so an
// error here must not interrupt with a message.
QString RagSocFornitore(plat::Database& db, const QString& codice)
{
    if (codice.trimmed().isEmpty() || !db.connected()) return {};
    QString r;
    try {
        LeggiRiga(db, QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE"),
                  {{QStringLiteral("CODICE"), ComeMemorizzato(codice.trimmed())}},
                  [&](const plat::Statement& s) { r = TestoCampo(s, "RAGSOC"); });
    } catch (const std::exception&) {
    }
    return r;
}

// An invalid QDate stands both for blank text and for text that is no date. Callers that must tell
// the two apart test for blank text first, as Memorizza and OkClick do.
QDate DataDaTesto(const QString& testo)
{
    QDate d;
    if (testo.trimmed().isEmpty() || !plat::strToDate(testo.trimmed(), d)) return {};
    return d;
}

// The reverse of DataDaTesto: an invalid date becomes blank text, so a missing date goes to a
// field and back unchanged.
QString TestoDaData(const QDate& d) { return d.isValid() ? plat::dateToStr(d) : QString(); }

namespace {

// The value of a column of the current row as the pages show it.
QString TestoColonna(plat::Dataset* ds, const TColonnaFattRa& c, bool perModifica)
{
    // No dataset, a closed or empty one, a missing column and a NULL all give blank text, so the
    // pages can be filled without checking first and a NULL amount stays distinct from zero.
    if (!ds || !ds->active() || ds->isEmpty()) return {};
    plat::Field* f = ds->findField(QLatin1String(c.Nome));
    if (!f || f->isNull()) return {};
    switch (c.Genere) {
    case TColonnaFattRa::Data: return TestoDaData(f->asDate());
    // The edit form leaves out the thousand separators and the trailing zeros, the browse form
    // shows both: with the comma as decimal sign, 1234.5 reads 1234,5 for editing and 1.234,50 for
    // browsing. Both keep at most two decimals.
    case TColonnaFattRa::Importo:
        return perModifica ? FormattaNumeroFormato(QStringLiteral("0.##"), f->asFloat())
                           : FormattaNumeroFormato(QStringLiteral(",0.00"), f->asFloat());
    case TColonnaFattRa::Intero: return QString::number(f->asInt64());
    default: return f->asString();
    }
}

// Read-only and without a buddy field: the text is set only by the supplier timer or cleared with
// the page.
QPlainTextEdit* MemoNome(QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setReadOnly(true);
    m->setObjectName(QStringLiteral("MemoRagSoc"));
    m->setMaximumHeight(48);
    return m;
}

} // namespace

// ------------------------------------------------------------------ browse frame

TFattRaEdit1Frame::TFattRaEdit1Frame(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameFattRaEdit1"));
    auto* l = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    int i = 0;
    // Eleven fields go in a column block, and each block takes two grid columns, label and field.
    // The entry with index 13, IMPORTORITENUTA, gets row 13 % 11 = 2 and block 13 / 11 = 1, so its
    // label stands in column 2 and its field in column 3.
    for (const TColonnaFattRa& c : ColonneFattRa()) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(c.Nome));
        Campi[QLatin1String(c.Nome)] = e;
        g->addWidget(EtichettaPulsante(QString::fromUtf8(c.Etichetta), e, this), i % 11, (i / 11) * 2);
        g->addWidget(e, i % 11, (i / 11) * 2 + 1);
        ++i;
    }
    MemoRagSoc = MemoNome(this);
    // Row 11 is the first one below the two blocks of eleven, and the four columns are their full
    // width. With more than 22 columns in the table a third block would start, and this span would
    // no longer cover the page.
    g->addWidget(MemoRagSoc, 11, 0, 1, 4);
    l->addLayout(g, 1);
    auto* b = new QVBoxLayout;
    auto pulsante = [&](const char* nome, const QString& testo) {
        auto* p = new QPushButton(testo, this);
        p->setObjectName(QLatin1String(nome));
        b->addWidget(p);
        return p;
    };
    ButtonNuovo = pulsante("ButtonNuovo", QStringLiteral("&Nuovo"));
    ButtonElimina = pulsante("ButtonElimina", QStringLiteral("&Elimina"));
    ButtonEdit = pulsante("ButtonEdit", QStringLiteral("Edit &X"));
    ButtonGiroRitenuta = pulsante("ButtonGiroRitenuta", QStringLiteral("Giro ritenuta"));
    ButtonRicerche = pulsante("ButtonRicerche", QStringLiteral("&Ricerche"));
    ButtonChiudi = pulsante("ButtonChiudi", QStringLiteral("&Chiudi"));
    EditFiltroDataScadVers = new TEditData(this);
    EditFiltroDataScadVers->setObjectName(QStringLiteral("EditFiltroDataScadVers"));
    ButtonFiltroDataScadVers = EtichettaPulsante(QStringLiteral("Filtro per data scad. vers."), EditFiltroDataScadVers, this);
    b->addWidget(ButtonFiltroDataScadVers);
    b->addWidget(EditFiltroDataScadVers);
    ButtonGiroRitenutaMassivo = pulsante("ButtonGiroRitenutaMassivo", QStringLiteral("Giro ritenuta massivo"));
    b->addStretch(1);
    l->addLayout(b);
    // Each change of the code restarts the 200 ms, so scrolling quickly through the register costs
    // one supplier query at the row where the user stops instead of one for each row passed.
    timerFornitore_.setSingleShot(true);
    timerFornitore_.setInterval(200);
    connect(Campi[QStringLiteral("FORNITORE")], &QLineEdit::textChanged, &timerFornitore_, [this] { timerFornitore_.start(); });
    connect(&timerFornitore_, &QTimer::timeout, this, plat::guarded([this] {
                // ModuloContabile points to the owner's pointer to the module, and either may
                // still be null when the timer fires. Both levels are tested before the context is
                // used.
                if (!ModuloContabile || !*ModuloContabile) return;
                MemoRagSoc->setPlainText(RagSocFornitore((*ModuloContabile)->Contesto()->IBDatabase1,
                                                         Campi[QStringLiteral("FORNITORE")]->text()));
            }));
}

// Leaves the two giro buttons and the due-date filter as they are; only the five commands listed
// are switched.
void TFattRaEdit1Frame::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonEdit, ButtonRicerche, ButtonChiudi}) b->setEnabled(on);
}

// Setting the supplier code is enough to refresh the name as well, since textChanged starts the
// timer. With no row all the fields become blank.
void TFattRaEdit1Frame::MostraRiga(plat::Dataset* ds)
{
    for (const TColonnaFattRa& c : ColonneFattRa()) Campi[QLatin1String(c.Nome)]->setText(TestoColonna(ds, c, false));
    // Clears the name at once when there is no supplier, instead of leaving the previous one on
    // show until the timer fires.
    if (Campi[QStringLiteral("FORNITORE")]->text().isEmpty()) MemoRagSoc->clear();
}

// ------------------------------------------------------------------ edit frame

TFattRaEdit2Frame::TFattRaEdit2Frame(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameFattRaEdit2"));
    // Maps the columns to the object names of their fields. Being listed here also makes a field
    // writable, except for ID, which is listed for its object name alone and stays read-only.
    static const std::map<QString, const char*> editabili = {
        {QStringLiteral("COMPENSI"), "EditCompensi"},
        {QStringLiteral("IVA"), "EditIva"},
        {QStringLiteral("RIMBORSI"), "EditRimborsi"},
        {QStringLiteral("ALTRESOMMENONSOGG"), "EditSommaNonSogg"},
        {QStringLiteral("PERCDAASSARITENUTA"), "EditPercDaAssRiten"},
        {QStringLiteral("PERCRITENUTA"), "EditPercRitAcconto"},
        {QStringLiteral("PERCENSARCO"), "EditPercEnasarco"},
        {QStringLiteral("DATAPAGAMENTO"), "EditDataPagamento"},
        {QStringLiteral("SCADENZAENASARCO"), "EditScadEnasarco"},
        {QStringLiteral("ID"), "EditID"},
    };
    auto* l = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    int i = 0;
    for (const TColonnaFattRa& c : ColonneFattRa()) {
        const QString nome = QLatin1String(c.Nome);
        const auto it = editabili.find(nome);
        // The identifying columns (invoice date, number, supplier, instalment) and the calculated
        // ones are not in the map, so they come out read-only. Memorizza relies on this: it checks
        // only the writable fields.
        const bool modificabile = it != editabili.end() && nome != QLatin1String("ID");
        // Only a date that can be typed gets the date editor; read-only dates such as
        // DATASCADENZAVERS are plain fields.
        QLineEdit* e = c.Genere == TColonnaFattRa::Data && modificabile ? new TEditData(this) : new QLineEdit(this);
        e->setObjectName(it != editabili.end() ? QLatin1String(it->second) : QStringLiteral("Edit") + nome);
        e->setReadOnly(!modificabile);
        // Only writable fields are watched for changes. The calculated fields need no filter, as
        // they are refilled by EffettuaCalcoli itself.
        if (modificabile) {
            e->installEventFilter(this);
            if (c.Genere == TColonnaFattRa::Importo) PuntoInVirgola(e);
        }
        Campi[nome] = e;
        g->addWidget(modificabile ? EtichettaPulsante(QString::fromUtf8(c.Etichetta), e, this)
                                  : EtichettaPulsante(QString::fromUtf8(c.Etichetta), nullptr, this),
                     i % 11, (i / 11) * 2);
        g->addWidget(e, i % 11, (i / 11) * 2 + 1);
        ++i;
    }
    // These members are shortcuts to the same widgets held in Campi, not further fields, so a
    // value set through one is seen through the other.
    EditCompensi = Campi[QStringLiteral("COMPENSI")];
    EditIva = Campi[QStringLiteral("IVA")];
    EditRimborsi = Campi[QStringLiteral("RIMBORSI")];
    EditSommaNonSogg = Campi[QStringLiteral("ALTRESOMMENONSOGG")];
    EditPercDaAssRiten = Campi[QStringLiteral("PERCDAASSARITENUTA")];
    EditPercRitAcconto = Campi[QStringLiteral("PERCRITENUTA")];
    EditPercEnasarco = Campi[QStringLiteral("PERCENSARCO")];
    EditDataPagamento = Campi[QStringLiteral("DATAPAGAMENTO")];
    EditScadEnasarco = Campi[QStringLiteral("SCADENZAENASARCO")];
    EditID = Campi[QStringLiteral("ID")];
    MemoRagSoc = MemoNome(this);
    g->addWidget(MemoRagSoc, 11, 0, 1, 4);
    l->addLayout(g, 1);
    auto* b = new QVBoxLayout;
    ButtonMemorizza = new QPushButton(QStringLiteral("&Memorizza"), this);
    ButtonMemorizza->setObjectName(QStringLiteral("ButtonMemorizza"));
    ButtonAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
    b->addWidget(ButtonMemorizza);
    b->addWidget(ButtonAnnulla);
    b->addStretch(1);
    l->addLayout(b);
    timerFornitore_.setSingleShot(true);
    timerFornitore_.setInterval(200);
    connect(Campi[QStringLiteral("FORNITORE")], &QLineEdit::textChanged, &timerFornitore_, [this] { timerFornitore_.start(); });
    connect(&timerFornitore_, &QTimer::timeout, this, plat::guarded([this] {
                if (!ModuloContabile || !*ModuloContabile) return;
                MemoRagSoc->setPlainText(RagSocFornitore((*ModuloContabile)->Contesto()->IBDatabase1,
                                                         Campi[QStringLiteral("FORNITORE")]->text()));
            }));
}

void TFattRaEdit2Frame::AbilitaControlli(bool on)
{
    ButtonMemorizza->setEnabled(on);
    ButtonAnnulla->setEnabled(on);
}

// Points are taken as thousand separators and dropped before the comma becomes the decimal point:
// 1.234,56 turns into 1234,56 and then 1234.56. A point is therefore not a decimal sign here, and
// 12.5 would read as 125. Blank or unreadable text gives 0; pass ok to tell that from a real zero.
double TFattRaEdit2Frame::EditToFloat(const QString& testo, bool* ok)
{
    QString t = testo.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool valido = false;
    const double v = t.toDouble(&valido);
    if (ok) *ok = valido;
    return valido ? v : 0.0;
}

// Two fixed decimals with thousand separators, a form EditToFloat reads back. Zero is written out
// as a number and does not become blank.
QString TFattRaEdit2Frame::EditFloatToStr(double v)
{
    return FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), v);
}

// The row already exists when this runs, so its identifying data and the percentages are read back
// from the database by ID and not from the register's dataset, which may not list it yet. An id
// that is not a number leaves the page blank.
void TFattRaEdit2Frame::SettaPerInserimento(const QString& id)
{
    // Everything is emptied first, so no amount of the row edited before can be stored with the
    // new one.
    for (auto& [nome, e] : Campi) e->clear();
    MemoRagSoc->clear();
    if (!ModuloContabile || !*ModuloContabile) return;
    bool ok = false;
    const qint64 chiave = id.toLongLong(&ok);
    if (!ok) return;
    LeggiRiga((*ModuloContabile)->Contesto()->IBDatabase1,
              QStringLiteral("SELECT DATAFATTURA, NUMEROFATTURA, RATA, FORNITORE, PERCDAASSARITENUTA, PERCRITENUTA, "
                             "PERCENSARCO FROM FATTRA WHERE ID = :ID"),
              {{QStringLiteral("ID"), chiave}}, [&](const plat::Statement& s) {
                  Campi[QStringLiteral("DATAFATTURA")]->setText(TestoDaData(s.fieldByName(QStringLiteral("DATAFATTURA")).asDate()));
                  for (const char* c : {"NUMEROFATTURA", "RATA", "FORNITORE"})
                      Campi[QLatin1String(c)]->setText(TestoCampo(s, c));
                  // A NULL percentage stays blank, which Memorizza writes back as NULL; formatting
                  // it directly would turn it into a zero.
                  for (const char* c : {"PERCDAASSARITENUTA", "PERCRITENUTA", "PERCENSARCO"}) {
                      const plat::Value v = s.fieldByName(QLatin1String(c));
                      Campi[QLatin1String(c)]->setText(
                          v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral("0.##"), v.asFloat()));
                  }
              });
    EditID->setText(id);
}

// Takes the values from the dataset as it stands, so Registro must be set and placed on the wanted
// row before the call. Without a row all the fields become blank.
void TFattRaEdit2Frame::SettaPerEditazione()
{
    for (const TColonnaFattRa& c : ColonneFattRa()) Campi[QLatin1String(c.Nome)]->setText(TestoColonna(Registro, c, true));
}

// Notes the text on entering a field and compares on leaving it. One valoreIngresso_ serves all
// the fields, since only one has the focus at a time.
bool TFattRaEdit2Frame::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto* ed = qobject_cast<QLineEdit*>(o)) valoreIngresso_ = ed->text();
    } else if (e->type() == QEvent::FocusOut) {
        if (auto* ed = qobject_cast<QLineEdit*>(o)) {
            const bool data = ed == EditDataPagamento || ed == EditScadEnasarco;
            // Compares values and not text, so changing 100 to 100,00 does not calculate again,
            // nor does rewriting the same date in another form. Unreadable amounts count as 0
            // here, and Memorizza refuses them later.
            const bool cambiato = data ? DataDaTesto(ed->text()) != DataDaTesto(valoreIngresso_)
                                       : EditToFloat(ed->text()) != EditToFloat(valoreIngresso_);
            // The new text becomes the reference before the calculation starts, so that another
            // loss of focus, for instance to an error message, does not take the same change for a
            // new one.
            valoreIngresso_ = ed->text();
            if (cambiato) plat::runGuarded([this] { EffettuaCalcoli(); }, this);
        }
    }
    // The event is only observed: the base class and the field itself still get it, and the focus
    // moves as usual.
    return plat::Frame::eventFilter(o, e);
}

// Copies the whole page into a TFattRa, lets CalcolaFattRa work on it and writes the results back
// to the fields. Nothing is stored here. Blank amounts enter as 0 and blank dates as invalid
// dates.
void TFattRaEdit2Frame::EffettuaCalcoli()
{
    if (!ModuloContabile || !*ModuloContabile) return;
    TFattRa f;
    f.Id = EditID->text().toInt();
    f.DataFattura = DataDaTesto(Campi[QStringLiteral("DATAFATTURA")]->text());
    f.NumeroFattura = Campi[QStringLiteral("NUMEROFATTURA")]->text();
    f.Fornitore = Campi[QStringLiteral("FORNITORE")]->text();
    f.Rata = Campi[QStringLiteral("RATA")]->text().toInt();
    f.Compensi = EditToFloat(EditCompensi->text());
    f.Iva = EditToFloat(EditIva->text());
    f.Rimborsi = EditToFloat(EditRimborsi->text());
    f.TotaleFattura = EditToFloat(Campi[QStringLiteral("TOTALEFATTURA")]->text());
    f.AltreSommeNonSogg = EditToFloat(EditSommaNonSogg->text());
    f.PercDaAssARitenuta = EditToFloat(EditPercDaAssRiten->text());
    f.ImponibileIrpef = EditToFloat(Campi[QStringLiteral("IMPONIBILEIRPEF")]->text());
    f.PercRitenuta = EditToFloat(EditPercRitAcconto->text());
    f.ImportoRitenuta = EditToFloat(Campi[QStringLiteral("IMPORTORITENUTA")]->text());
    f.CompensoNetto = EditToFloat(Campi[QStringLiteral("COMPENSONETTO")]->text());
    f.ImportoDaPagare = EditToFloat(Campi[QStringLiteral("IMPORTODAPAGARE")]->text());
    f.DataPagamento = DataDaTesto(EditDataPagamento->text());
    f.DataScadenzaVers = DataDaTesto(Campi[QStringLiteral("DATASCADENZAVERS")]->text());
    f.PercEnasarco = EditToFloat(EditPercEnasarco->text());
    f.ImportoEnasarco = EditToFloat(Campi[QStringLiteral("IMPORTOENASARCO")]->text());
    f.ScadenzaEnasarco = DataDaTesto(EditScadEnasarco->text());
    f.GiroRitenuta = Campi[QStringLiteral("GIRORITENUTA")]->text().toInt();
    try {
        // The second argument tells an existing row under edit from a new one. It depends on
        // Stato, which must therefore be set before a field is left; Memorizza sets it again on
        // its own.
        TRitenuteAcconto(ModuloContabile).CalcolaFattRa(f, Stato == TStatoFattRa::Editazione);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
        // On failure the fields keep what they had: the results are written only after the
        // calculation has ended well.
        return;
    }
    // The results are written as formatted numbers, so a calculated zero is later stored as 0,
    // while a field that was never filled is stored as NULL.
    Campi[QStringLiteral("TOTALEFATTURA")]->setText(EditFloatToStr(f.TotaleFattura));
    Campi[QStringLiteral("IMPONIBILEIRPEF")]->setText(EditFloatToStr(f.ImponibileIrpef));
    Campi[QStringLiteral("IMPORTORITENUTA")]->setText(EditFloatToStr(f.ImportoRitenuta));
    Campi[QStringLiteral("COMPENSONETTO")]->setText(EditFloatToStr(f.CompensoNetto));
    Campi[QStringLiteral("IMPORTODAPAGARE")]->setText(EditFloatToStr(f.ImportoDaPagare));
    // The ENASARCO percentage and, below, its due date are writable fields that the calculation
    // also returns, so what the user typed there can be replaced.
    EditPercEnasarco->setText(EditFloatToStr(f.PercEnasarco));
    Campi[QStringLiteral("IMPORTOENASARCO")]->setText(EditFloatToStr(f.ImportoEnasarco));
    Campi[QStringLiteral("DATASCADENZAVERS")]->setText(TestoDaData(f.DataScadenzaVers));
    EditScadEnasarco->setText(TestoDaData(f.ScadenzaEnasarco));
}

bool TFattRaEdit2Frame::Memorizza(const QString& id, TStatoFattRa stato)
{
    // Set first because the calculation started just below reads it.
    Stato = stato;
    // The exit check of the field being typed runs as when leaving it.
    QWidget* fuoco = QApplication::focusWidget();
    // Storing can start while a field still has the focus, for instance from the keyboard. Its
    // last change has not been through eventFilter then, and the calculated amounts would be
    // stored without it. A focus outside this page is left alone.
    if (fuoco && isAncestorOf(fuoco)) {
        if (auto* ed = qobject_cast<QLineEdit*>(fuoco); ed && !ed->isReadOnly()) {
            const bool data = ed == EditDataPagamento || ed == EditScadEnasarco;
            const bool cambiato = data ? DataDaTesto(ed->text()) != DataDaTesto(valoreIngresso_)
                                       : EditToFloat(ed->text()) != EditToFloat(valoreIngresso_);
            valoreIngresso_ = ed->text();
            if (cambiato) EffettuaCalcoli();
        }
        // Leaving the field sends FocusOut to eventFilter. As valoreIngresso_ already holds the
        // current text, the change just handled is not calculated a second time.
        focusNextChild();
    }
    struct Controllo {
        QLineEdit* campo;
        bool data;
        const char* testo;
    };
    // Listed in the order in which the user is told: the first wrong field stops the check and
    // takes the focus, one message at a time.
    const Controllo controlli[] = {
        {EditCompensi, false, "Specificare un valore valido per Compensi"},
        {EditIva, false, "Specificare un valore valido per Iva"},
        {EditRimborsi, false, "Specificare un valore valido per Rimborsi"},
        {EditSommaNonSogg, false, "Specificare un valore valido per Somma non sogg."},
        {EditPercDaAssRiten, false, "Specificare un valore valido per % da ass.riten."},
        {EditPercRitAcconto, false, "Specificare un valore valido per % Rit.acconto"},
        {EditDataPagamento, true, "Specificare una data valida per Data Pagamento"},
        {EditPercEnasarco, false, "Specificare un valore valido per % ENASARCO"},
        {EditScadEnasarco, true, "Specificare una data valida per Scad.ENASARCO"},
    };
    for (const Controllo& c : controlli) {
        // A blank field is allowed and is stored as NULL. The test has to come first, because a
        // blank text fails both the date and the number conversion.
        if (c.campo->text().trimmed().isEmpty()) continue;
        bool ok = false;
        if (c.data) ok = DataDaTesto(c.campo->text()).isValid();
        else EditToFloat(c.campo->text(), &ok);
        if (!ok) {
            Avviso(QString::fromUtf8(c.testo));
            c.campo->setFocus();
            return false;
        }
    }
    bool idOk = false;
    const qint64 chiave = id.toLongLong(&idOk);
    if (!idOk || !ModuloContabile || !*ModuloContabile) {
        Avviso(kTestoInUsoFattRa);
        return false;
    }
    // Blank becomes NULL, anything else a number. EditToFloat would give 0 for unreadable text,
    // but the writable fields have passed the check above.
    auto numero = [this](const char* c) -> QVariant {
        const QString t = Campi[QLatin1String(c)]->text();
        return t.trimmed().isEmpty() ? QVariant() : QVariant(EditToFloat(t));
    };
    auto data = [this](const char* c) -> QVariant {
        const QDate d = DataDaTesto(Campi[QLatin1String(c)]->text());
        return d.isValid() ? QVariant(d) : QVariant();
    };
    // Holds the columns to write with their values. The four identifying columns are left out on
    // purpose of the statement: they were fixed when the row was inserted.
    ParametriSql valori;
    for (const char* c : {"COMPENSI", "IVA", "RIMBORSI", "TOTALEFATTURA", "ALTRESOMMENONSOGG", "PERCDAASSARITENUTA",
                          "IMPONIBILEIRPEF", "PERCRITENUTA", "IMPORTORITENUTA", "COMPENSONETTO", "IMPORTODAPAGARE",
                          "PERCENSARCO", "IMPORTOENASARCO"})
        valori.emplace_back(QLatin1String(c), numero(c));
    for (const char* c : {"DATAPAGAMENTO", "DATASCADENZAVERS", "SCADENZAENASARCO"})
        valori.emplace_back(QLatin1String(c), data(c));
    {
        bool ok = false;
        const QString t = Campi[QStringLiteral("GIRORITENUTA")]->text().trimmed();
        const qint64 g = t.toLongLong(&ok);
        // A blank code fails the conversion and is stored as NULL, so a row without a giro does
        // not get the code 0.
        valori.emplace_back(QStringLiteral("GIRORITENUTA"), ok ? QVariant(g) : QVariant());
    }
    QString sql = QStringLiteral("UPDATE FATTRA SET ");
    // Each parameter has the name of its column, giving COMPENSI = :COMPENSI, IVA = :IVA and so
    // on. Only these fixed names enter the text; the values are bound.
    for (size_t i = 0; i < valori.size(); ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + valori[i].first + QStringLiteral(" = :") + valori[i].first;
    sql += QStringLiteral(" WHERE ID = :ID");
    // Added after the loop, so that ID is bound for the WHERE clause without ending up in the SET
    // list.
    valori.emplace_back(QStringLiteral("ID"), chiave);
    TTabXForm* ctx = (*ModuloContabile)->Contesto();
    // This is the context's main transaction, shared with other windows. The retaining commit and
    // rollback end the work done but keep the transaction open, so their lists are not closed; a
    // plain commit would take them away. Both act on all the work pending on it.
    plat::Transaction& tr = ctx->IBTransaction1;
    qint64 righe = 0;
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, valori);
        st.execute();
        // An update that finds no row raises no error, so the count is the only sign that the row
        // is gone. It is tested again after the block to tell the user.
        righe = st.rowsAffected();
        if (righe > 0) tr.commitRetaining();
        else tr.rollbackRetaining();
    } catch (const std::exception& e) {
        // A failing rollback, as after a lost connection, is ignored so that the message shows the
        // error that caused it.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        // The row and what was typed stay: the user corrects and stores
        // again, or gives the row up with Annulla.
        Errore(QStringLiteral("Errore interno durante il salvataggio dei dati:\r") + QString::fromUtf8(e.what()));
        return false;
    }
    if (righe == 0) {
        Avviso(kTestoInUsoFattRa);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ search frame

TFattRaRicercheFrame::TFattRaRicercheFrame(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FattRaRicercheFrame1"));
    auto* l = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    auto campo = [this](const char* nome, bool data) {
        QLineEdit* e = data ? new TEditData(this) : new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    auto copia = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        return e;
    };
    // The fields without a 2 are the criteria; those with it are read-only copies of the current
    // row, shown beside them so that the user can compare.
    EditID = campo("EditID", false);
    EditDataFattura = campo("EditDataFattura", true);
    EditNumeroFattura = campo("EditNumeroFattura", false);
    EditFornitore = campo("EditFornitore", false);
    EditScadenzaVers = campo("EditScadenzaVers", true);
    StaticFornitore = new QLabel(this);
    StaticFornitore->setObjectName(QStringLiteral("StaticFornitore"));
    EditID2 = copia("EditID2");
    EditNumeroFattura2 = copia("EditNumeroFattura2");
    EditFornitore2 = copia("EditFornitore2");
    EditScadenzaVers2 = copia("EditScadenzaVers2");
    StaticFornitore2 = new QLabel(this);
    StaticFornitore2->setObjectName(QStringLiteral("StaticFornitore2"));
    ButtonFornitore = new QPushButton(QStringLiteral("&Fornitore"), this);
    ButtonFornitore->setFlat(true);
    g->addWidget(EtichettaPulsante(QStringLiteral("ID"), EditID, this), 0, 0);
    g->addWidget(EditID, 0, 1);
    g->addWidget(EditID2, 0, 2);
    g->addWidget(EtichettaPulsante(QStringLiteral("Data fattura"), EditDataFattura, this), 1, 0);
    g->addWidget(EditDataFattura, 1, 1);
    g->addWidget(EtichettaPulsante(QStringLiteral("Numero fattura"), EditNumeroFattura, this), 2, 0);
    g->addWidget(EditNumeroFattura, 2, 1);
    g->addWidget(EditNumeroFattura2, 2, 2);
    g->addWidget(ButtonFornitore, 3, 0);
    g->addWidget(EditFornitore, 3, 1);
    g->addWidget(StaticFornitore, 3, 2);
    g->addWidget(EditFornitore2, 4, 1);
    g->addWidget(StaticFornitore2, 4, 2);
    g->addWidget(EtichettaPulsante(QStringLiteral("Scad. Vers."), EditScadenzaVers, this), 5, 0);
    g->addWidget(EditScadenzaVers, 5, 1);
    g->addWidget(EditScadenzaVers2, 5, 2);
    l->addLayout(g, 1);
    l->addLayout(CreaPulsantiRicerche(this, ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi));
    InvioAttivaPulsante(ButtonAttivaSel, {EditID, EditDataFattura, EditNumeroFattura, EditFornitore, EditScadenzaVers});
    // One routine ties a code to its name label, for the criterion and for the current row. The
    // timer is captured by reference, which holds because both timers are members of this frame
    // and live as long as its connections.
    auto decodifica = [this](QTimer& t, QLineEdit* codice, QLabel* nome) {
        t.setSingleShot(true);
        t.setInterval(200);
        connect(codice, &QLineEdit::textChanged, &t, [&t] { t.start(); });
        connect(&t, &QTimer::timeout, this, plat::guarded([this, codice, nome] {
                    if (!ModuloContabile || !*ModuloContabile) return;
                    nome->setText(RagSocFornitore((*ModuloContabile)->Contesto()->IBDatabase1, codice->text()));
                }));
    };
    decodifica(timerFornitore_, EditFornitore, StaticFornitore);
    decodifica(timerFornitore2_, EditFornitore2, StaticFornitore2);
    connect(ButtonFornitore, &QPushButton::clicked, this, plat::guarded([this] {
                if (!ModuloContabile || !*ModuloContabile) return;
                QString r;
                (*ModuloContabile)->RicercaFornitore(EditFornitore->text(), r);
                // An empty result leaves the code typed before in place, so giving up the search
                // loses nothing.
                if (!r.isEmpty()) EditFornitore->setText(r);
                EditFornitore->setFocus();
            }));
}

void TFattRaRicercheFrame::AggiungiSQLCriteriDiRicerca(QString& sql, std::vector<std::pair<QString, QVariant>>& parametri,
                                                       QString& descrizione) const
{
    // Each condition starts with AND, so the statement passed in must already have a WHERE clause.
    // With ID 12 and supplier F01 it gains AND ID = :CRIT_ID AND FORNITORE = :CRIT_FORNITORE, and
    // the description gains ID=12;FORNITORE=F01; for the user. Blank fields add nothing, and
    // neither does an ID that is no number.
    bool ok = false;
    const qint64 id = EditID->text().trimmed().toLongLong(&ok);
    if (ok) {
        sql += QStringLiteral(" AND ID = :CRIT_ID");
        // The CRIT_ prefix keeps these parameters apart from those the caller may bind under the
        // plain column names.
        parametri.emplace_back(QStringLiteral("CRIT_ID"), id);
        descrizione += QStringLiteral("ID=") + EditID->text() + QLatin1Char(';');
    }
    const QDate df = DataDaTesto(EditDataFattura->text());
    // A date that cannot be read is left out like a blank one, without a message, and the
    // description does not mention it. The same holds for the due date below.
    if (df.isValid()) {
        sql += QStringLiteral(" AND DATAFATTURA = :CRIT_DATAFATTURA");
        parametri.emplace_back(QStringLiteral("CRIT_DATAFATTURA"), df);
        descrizione += QStringLiteral("DATAFATTURA=") + EditDataFattura->text() + QLatin1Char(';');
    }
    if (!EditNumeroFattura->text().isEmpty()) {
        // CONTAINING finds the text anywhere in the number and ignores case, so 12 also finds
        // A/123. The supplier below must match in full.
        sql += QStringLiteral(" AND NUMEROFATTURA CONTAINING :CRIT_NUMEROFATTURA");
        parametri.emplace_back(QStringLiteral("CRIT_NUMEROFATTURA"), ComeMemorizzato(EditNumeroFattura->text()));
        // The description shows the text as typed, while the bound value is in the stored form.
        descrizione += QStringLiteral("NUMEROFATTURA CONTAINING ") + EditNumeroFattura->text() + QLatin1Char(';');
    }
    if (!EditFornitore->text().isEmpty()) {
        sql += QStringLiteral(" AND FORNITORE = :CRIT_FORNITORE");
        parametri.emplace_back(QStringLiteral("CRIT_FORNITORE"), ComeMemorizzato(EditFornitore->text()));
        descrizione += QStringLiteral("FORNITORE=") + EditFornitore->text() + QLatin1Char(';');
    }
    const QDate ds = DataDaTesto(EditScadenzaVers->text());
    if (ds.isValid()) {
        sql += QStringLiteral(" AND DATASCADENZAVERS = :CRIT_DATASCADENZAVERS");
        parametri.emplace_back(QStringLiteral("CRIT_DATASCADENZAVERS"), ds);
        descrizione += QStringLiteral("DATASCADENZAVERS=") + EditScadenzaVers->text() + QLatin1Char(';');
    }
}

// Empties the criteria but not the copies of the current row. The name label is cleared at once;
// the timer started by the emptied code then finds a blank code and sets an empty name.
void TFattRaRicercheFrame::AnnullaCriteriDiRicerca()
{
    for (QLineEdit* e : {EditID, EditDataFattura, EditNumeroFattura, EditFornitore, EditScadenzaVers}) e->clear();
    StaticFornitore->clear();
}

void TFattRaRicercheFrame::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi}) b->setEnabled(on);
}

void TFattRaRicercheFrame::MostraRiga(plat::Dataset* ds)
{
    // Without a current row the copies are emptied, so they do not go on showing a row that is no
    // longer listed.
    const bool riga = ds && ds->active() && !ds->isEmpty();
    auto testo = [&](const char* c) -> QString {
        if (!riga) return {};
        plat::Field* f = ds->findField(QLatin1String(c));
        if (!f || f->isNull()) return {};
        return QLatin1String(c) == QLatin1String("DATASCADENZAVERS") ? TestoDaData(f->asDate()) : f->asString();
    };
    // The supplier name beside the copy is not set here: a changed code starts timerFornitore2_,
    // which looks it up.
    EditID2->setText(testo("ID"));
    EditNumeroFattura2->setText(testo("NUMEROFATTURA"));
    EditFornitore2->setText(testo("FORNITORE"));
    EditScadenzaVers2->setText(testo("DATASCADENZAVERS"));
}

// ------------------------------------------------------------------ new-row dialog

TFattRaInsForm::TFattRaInsForm(QWidget* owner, TDataModuleContabF** moduloContabile)
    : plat::Dialog(owner), ModuloContabile(moduloContabile)
{
    setObjectName(QStringLiteral("FattRaInsForm"));
    setCaption(QStringLiteral("Inserimento nuova fattura con ritenuta d'acconto"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EditDataFatt = new TEditData(this);
    EditDataFatt->setObjectName(QStringLiteral("EditDataFatt"));
    EditNFatt = new QLineEdit(this);
    EditNFatt->setObjectName(QStringLiteral("EditNFatt"));
    EditNFatt->setMaxLength(20);
    // Starts at 1, so an invoice paid at once needs no typing here.
    EditRata = new QLineEdit(QStringLiteral("1"), this);
    EditRata->setObjectName(QStringLiteral("EditRata"));
    EditCodiceFornitore = new QLineEdit(this);
    EditCodiceFornitore->setObjectName(QStringLiteral("EditCodiceFornitore"));
    EditCodiceFornitore->setMaxLength(10);
    StaticRagSocFornitore = new QPlainTextEdit(this);
    StaticRagSocFornitore->setObjectName(QStringLiteral("StaticRagSocFornitore"));
    StaticRagSocFornitore->setReadOnly(true);
    StaticRagSocFornitore->setMaximumHeight(48);
    ButtonFornitore = new QPushButton(QStringLiteral("Cod. &Fornitore"), this);
    ButtonFornitore->setFlat(true);
    g->addWidget(new QLabel(QStringLiteral("Data fattura"), this), 0, 0);
    g->addWidget(EditDataFatt, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Numero fattura"), this), 1, 0);
    g->addWidget(EditNFatt, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("N° rata"), this), 2, 0);
    g->addWidget(EditRata, 2, 1);
    g->addWidget(ButtonFornitore, 3, 0);
    g->addWidget(EditCodiceFornitore, 3, 1);
    g->addWidget(StaticRagSocFornitore, 4, 0, 1, 2);
    l->addLayout(g);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    // Ok checks before closing; Cancel closes without effect.
    disconnect(ButtonOk, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { OkClick(); }, this));
    timerFornitore_.setSingleShot(true);
    timerFornitore_.setInterval(200);
    // Shared by the timer, for a typed code, and by the search button, which shows the name
    // without waiting.
    auto decodifica = [this] {
        if (!ModuloContabile || !*ModuloContabile) return;
        StaticRagSocFornitore->setPlainText(
            RagSocFornitore((*ModuloContabile)->Contesto()->IBDatabase1, EditCodiceFornitore->text()));
    };
    connect(EditCodiceFornitore, &QLineEdit::textChanged, &timerFornitore_, [this] { timerFornitore_.start(); });
    connect(&timerFornitore_, &QTimer::timeout, this, plat::guarded(decodifica, this));
    connect(ButtonFornitore, &QPushButton::clicked, this, plat::guarded([this, decodifica] {
                if (!ModuloContabile || !*ModuloContabile) return;
                QString r;
                (*ModuloContabile)->RicercaFornitore(EditCodiceFornitore->text(), r);
                if (r.isEmpty()) return;
                EditCodiceFornitore->setText(r);
                // Setting the code has just started the timer. It is stopped because the name is
                // looked up here at once, and the same query would otherwise run again 200 ms
                // later.
                timerFornitore_.stop();
                decodifica();
            }, this));
    setCentredOnScreen(true);
}

QDate TFattRaInsForm::DataFattura() const { return DataDaTesto(EditDataFatt->text()); }
QString TFattRaInsForm::NumeroFattura() const { return EditNFatt->text(); }
QString TFattRaInsForm::Fornitore() const { return EditCodiceFornitore->text(); }
// Gives 0 when the text is no whole number. OkClick refuses such text before accepting, so after
// an accepted dialog the value is the one typed.
qint32 TFattRaInsForm::Rata() const
{
    bool ok = false;
    const int r = EditRata->text().trimmed().toInt(&ok);
    return ok ? r : 0;
}

// Runs the checks from the cheapest to those that need the database, and closes the dialog only
// when all have passed. Each refusal leaves it open with the values as typed. The row itself is
// not inserted here.
void TFattRaInsForm::OkClick()
{
    auto rifiuta = [](QLineEdit* campo, const char* testo) {
        Avviso(QString::fromUtf8(testo));
        campo->setFocus();
    };
    // Blank and unreadable dates are tested apart only to give the fitting message, as DataFattura
    // is invalid for both.
    if (EditDataFatt->text().trimmed().isEmpty())
        return rifiuta(EditDataFatt, "È necessario impostare una data fattura");
    if (!DataFattura().isValid()) return rifiuta(EditDataFatt, "È necessario impostare una data fattura valida");
    if (EditNFatt->text().trimmed().isEmpty()) return rifiuta(EditNFatt, "È necessario impostare un numero fattura");
    if (EditRata->text().trimmed().isEmpty()) return rifiuta(EditRata, "È necessario impostare una rata");
    bool rataOk = false;
    EditRata->text().trimmed().toInt(&rataOk);
    if (!rataOk) return rifiuta(EditRata, "È necessario impostare una rata valida");
    if (!ModuloContabile || !*ModuloContabile) return;
    plat::Database& db = (*ModuloContabile)->Contesto()->IBDatabase1;
    bool trovato = false;
    QString esiste;
    double percAss = 0, percRit = 0, percEna = 0;
    int enasarco = 0;
    try {
        // The outer joins keep a supplier that has no withholding data or cause, so trovato tells
        // only whether the supplier exists. With inner joins such a supplier would be reported as
        // not coded, and the question below could not be asked.
        trovato = LeggiRiga(
            db,
            QStringLiteral("SELECT F.ESISTERITENUTAACC, C.PERCIMPDAASSARIT, C.PERCENTUALERITACC, C.ENASARCO, "
                           "C.PERCENASARCO FROM FORNITO F LEFT JOIN FORNRA R ON R.CODICE = F.CODICE "
                           "LEFT JOIN CAURITA C ON C.CODICE = R.CAUSALERITENUTA WHERE F.CODICE = :CODICE"),
            {{QStringLiteral("CODICE"), ComeMemorizzato(Fornitore())}}, [&](const plat::Statement& s) {
                esiste = TestoCampo(s, "ESISTERITENUTAACC");
                percAss = s.fieldByName(QStringLiteral("PERCIMPDAASSARIT")).asFloat();
                percRit = s.fieldByName(QStringLiteral("PERCENTUALERITACC")).asFloat();
                enasarco = int(s.fieldByName(QStringLiteral("ENASARCO")).asInt64());
                percEna = s.fieldByName(QStringLiteral("PERCENASARCO")).asFloat();
            });
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
        return;
    }
    if (!trovato) return rifiuta(EditCodiceFornitore, "Attenzione: il fornitore inserito non è codificato");
    // A supplier not marked for withholding is no error: the user may go on, and answering no
    // returns to the dialog.
    if (esiste != QLatin1String("1") &&
        !Conferma(QStringLiteral("Attenzione: il fornitore selezionato non ha ritenuta d'acconto. Continuare comunque?")))
        return;
    // Kept for the caller to read after acceptance. They are set anew at each Ok, so a supplier
    // changed after a refusal does not leave its percentages behind.
    PercDaAssRitenuta = percAss;
    PercRitenuta = percRit;
    // The percentage counts only when the cause has its ENASARCO flag set: with a flag of 0 and a
    // percentage of 8, the new row gets 0.
    PercEnasarco = enasarco != 0 ? percEna : 0;
    bool doppia = false;
    try {
        // Only the existence of a row matters, so no reader is passed and the result is the
        // answer. The number is compared in its stored form, otherwise one with an apostrophe
        // would not be found.
        doppia = LeggiRiga(db,
                           QStringLiteral("SELECT ID FROM FATTRA WHERE DATAFATTURA = :DATA AND NUMEROFATTURA = :NUMERO "
                                          "AND RATA = :RATA"),
                           {{QStringLiteral("DATA"), DataFattura()},
                            {QStringLiteral("NUMERO"), ComeMemorizzato(NumeroFattura())},
                            {QStringLiteral("RATA"), Rata()}});
    } catch (const std::exception& e) {
        // A failed check counts as a refusal: without knowing whether the row exists, the dialog
        // stays open and the user can try again.
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
        return;
    }
    if (doppia) {
        Avviso(QStringLiteral("Attenzione: esiste già una ritenuta d'acconto con questi riferimenti"));
        return;
    }
    accept();
}

} // namespace warf
