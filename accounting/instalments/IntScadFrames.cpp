/*
 * Shows one saved query header in a read-only browse frame, and loads, checks and updates the same
 * fields in an edit frame. Both inherit four code fields with their name labels: a change of text
 * clears the labels and starts a short timer, at whose end the code is looked up through the data
 * module. TabX and TipoPersona must be set before Inizializza, which loads the payment types; the
 * methods that show or load a row come after it, because they search those lists. Saving runs
 * every check first and then a single UPDATE, so the header row must already exist.
 */
#include "accounting/instalments/IntScadFrames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Avviso.h"
#include "framework/util/Testo.h"
#include "platform/data/Dataset.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataSource.h"

namespace warf {

// Kept outside the unnamed namespace so that other code can give the same message. Here Memorizza
// uses it when its UPDATE finds no row.
QString TestoInterrogazioneInUso()
{
    return QStringLiteral(
        "Attenzione: l'interrogazione selezionata è in uso da parte di un altro utente o è già stata eliminata");
}

namespace {

// The order of the items is part of the stored data: position + 1 is the TIPOREPORT value, so
// "Totali" at position 2 is stored as 3. Both frames also test for position 2 to switch the
// ordering off. Inserting or moving an item would change the meaning of saved headers.
const QStringList kVociTipoReport{QStringLiteral("Standard"), QStringLiteral("Con note"), QStringLiteral("Totali"),
                                  QStringLiteral("Bonifici")};
// The positions do not match the stored values here: 0, 1, 2 are stored as 0, 2, 3. An item added
// here needs its value in kValoriOrdinamento, voceOrdinamento and the list in MostraRiga.
const QStringList kVociOrdinamento{QStringLiteral("Data Scad."), QStringLiteral("Rag. Soc."), QStringLiteral("Nr. Fatt.")};
// Stored as position + 1 in SELEZIONE, so "Tutto" is 4.
const QStringList kVociSelezione{QStringLiteral("Solo non emessa rich.pag."), QStringLiteral("Solo non pagato"),
                                 QStringLiteral("Solo non contabilizzato"), QStringLiteral("Tutto")};
// Stored as the position itself in SELEZIONE1, without the + 1 of the report and selection groups.
const QStringList kVociSelezione1{QStringLiteral("Solo fatture"), QStringLiteral("Solo note di credito"),
                                  QStringLiteral("Fatture e note di credito")};

// The stored value of each item of the four groups.
const int kValoriOrdinamento[] = {0, 2, 3};

QLabel* statico(QWidget* parent, const char* nome)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nome));
    l->setMinimumWidth(120);
    return l;
}

// A larghezza of 0 sets no maximum, so the field can grow with its grid column.
QLineEdit* campo(QWidget* parent, const char* nome, int larghezza = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    if (larghezza) e->setMaximumWidth(larghezza);
    return e;
}

// The code of each item is its position as text ("0", "1", ...), not the stored database value.
// MostraRiga relies on this when it turns a stored value into a code for SetCodice.
TGruppoScelte* gruppo(QWidget* parent, const char* nome, const QString& titolo, const QStringList& voci)
{
    QStringList codici;
    for (int i = 0; i < voci.size(); ++i) codici << QString::number(i);
    auto* g = new TGruppoScelte(titolo, voci, codici, parent);
    g->setObjectName(QLatin1String(nome));
    return g;
}

// Accepts a null pointer, so a column missing from the dataset shows as empty, just like a null
// value. The format is the one Memorizza parses, so a date loaded into the edit frame can be saved
// again unchanged.
QString testoData(plat::Field* f) { return !f || f->isNull() ? QString() : f->asDate().toString(QStringLiteral("dd/MM/yyyy")); }
// Trimming matters beyond the display: the payment type code is searched in CodiciTipoPagamento,
// whose entries are trimmed too, and padding would make the search fail.
QString testoCampo(plat::Field* f) { return !f || f->isNull() ? QString() : f->asString().trimmed(); }

// The item of a stored TIPOREPORT / SELEZIONE (1..4), ORDINAMENTO (0, 2, 3),
// SELEZIONE1 (0..2); any other value the first item.
int voceDa14(plat::Field* f)
{
    // A stored 4 gives position 3, while 1, null and 9 all give 0. The value 1 needs no case of
    // its own because it falls on the first item anyway.
    const int v = !f || f->isNull() ? 0 : f->asInteger();
    return v >= 2 && v <= 4 ? v - 1 : 0;
}
int voceOrdinamento(plat::Field* f)
{
    const int v = !f || f->isNull() ? 0 : f->asInteger();
    // The inverse of kValoriOrdinamento: stored 3 gives position 2, which is saved as 3 again. The
    // two must change together.
    return v == 2 ? 1 : v == 3 ? 2 : 0;
}
int voceSelezione1(plat::Field* f)
{
    const int v = !f || f->isNull() ? 0 : f->asInteger();
    return v >= 0 && v <= 2 ? v : -1;
}

// A whole number typed in a code field: an empty text is no code.
std::optional<qint32> codiceIntero(const QString& testo, bool& valido)
{
    // The return value alone does not tell an empty field from a wrong one, so callers must test
    // valido first. Empty text gives no value with valido true; "12a" or 3000000000, which does
    // not fit 32 bits, gives no value with valido false; " 12 " gives 12.
    valido = true;
    const QString t = testo.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint32 v = t.toInt(&ok);
    if (!ok) {
        valido = false;
        return std::nullopt;
    }
    return v;
}

// A null that still carries the integer type, so that an empty code reaches the statement as a
// typed null and not as 0, which would be a code like the others.
QVariant oNull(const std::optional<qint32>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }

} // namespace

// ---------------------------------------------------------------- shared

TIntScadFrameBase::TIntScadFrameBase(QWidget* parent) : plat::Frame(parent)
{
    // Only the widgets common to both frames are made here. They are children of the frame, which
    // deletes them; each derived constructor places them in its own layout.
    EditCodicePersona = campo(this, "EditCodicePersona", 110);
    EditCodiceBanca = campo(this, "EditCodiceBanca", 70);
    EditCodicePagamento = campo(this, "EditCodicePagamento", 70);
    EditCodiceNsBanca = campo(this, "EditCodiceNsBanca", 70);
    StaticRagSoc = statico(this, "StaticRagSoc");
    StaticPi = statico(this, "StaticPi");
    StaticCf = statico(this, "StaticCf");
    StaticIndirizzo = statico(this, "StaticIndirizzo");
    StaticCitta = statico(this, "StaticCitta");
    StaticBanca = statico(this, "StaticBanca");
    StaticPagamento = statico(this, "StaticPagamento");
    StaticNsBanca = statico(this, "StaticNsBanca");
    // Left without text because the caption depends on TipoPersona, which is read only in
    // Inizializza.
    ButtonCodicePersona = new QPushButton(this);
    ButtonCodicePersona->setObjectName(QStringLiteral("ButtonCodicePersona"));
    // Single shot and restarted at each change, so a code typed quickly costs one lookup, 200 ms
    // after the last key, instead of one for each character.
    for (QTimer* t : {&TimerCodicePersona, &TimerCodiceBanca, &TimerCodicePagamento, &TimerCodiceNsBanca}) {
        t->setSingleShot(true);
        t->setInterval(200);
    }
}

// To be called once for each frame, at the end of its constructor: a second call would add a
// second set of connections and run the lookups twice.
void TIntScadFrameBase::collegaDecodifiche()
{
    // The labels are cleared at once and not when the timer ends, so the name of the previous code
    // never stands beside a new one. The label list is captured by value because the lambda
    // outlives this call.
    auto ricomincia = [this](QLineEdit* e, QTimer* t, QList<QLabel*> statici) {
        connect(e, &QLineEdit::textChanged, this, [t, statici] {
            for (QLabel* l : statici) l->clear();
            t->start();
        });
    };
    ricomincia(EditCodicePersona, &TimerCodicePersona, {StaticRagSoc, StaticPi, StaticCf, StaticIndirizzo, StaticCitta});
    ricomincia(EditCodiceBanca, &TimerCodiceBanca, {StaticBanca});
    ricomincia(EditCodicePagamento, &TimerCodicePagamento, {StaticPagamento});
    ricomincia(EditCodiceNsBanca, &TimerCodiceNsBanca, {StaticNsBanca});
    connect(&TimerCodicePersona, &QTimer::timeout, this, [this] { DecodificaPersona(); });
    connect(&TimerCodiceBanca, &QTimer::timeout, this, [this] { DecodificaBanca(EditCodiceBanca, StaticBanca); });
    connect(&TimerCodicePagamento, &QTimer::timeout, this, [this] { DecodificaPagamento(); });
    connect(&TimerCodiceNsBanca, &QTimer::timeout, this, [this] { DecodificaBanca(EditCodiceNsBanca, StaticNsBanca); });
}

// Runs from the timer or directly after a search. It clears the labels before any early return, so
// an empty, unknown or failing code leaves them blank.
void TIntScadFrameBase::DecodificaPersona()
{
    // On a direct call the timer may still be running from the change of text; stopping it avoids
    // a second lookup of the same code.
    TimerCodicePersona.stop();
    for (QLabel* l : {StaticRagSoc, StaticPi, StaticCf, StaticIndirizzo, StaticCitta}) l->clear();
    const QString codice = EditCodicePersona->text().trimmed();
    if (codice.isEmpty() || !modulo()) return;
    try {
        // The value 1 means suppliers; any other value is taken as customers. The person code
        // stays text, unlike the bank and payment codes, which are converted to integers.
        if (TipoPersona == 1) {
            TFornitore f;
            if (!modulo()->DecodificaFornitore(codice, f)) return;
            StaticRagSoc->setText(f.RAGSOC);
            StaticPi->setText(f.PI);
            StaticCf->setText(f.CF);
            StaticIndirizzo->setText(f.INDIRIZZO);
            StaticCitta->setText(f.CITTA);
        } else {
            TCliente c;
            if (!modulo()->DecodificaCliente(codice, c)) return;
            StaticRagSoc->setText(c.RAGSOC);
            StaticPi->setText(c.PI);
            StaticCf->setText(c.CF);
            StaticIndirizzo->setText(c.INDIRIZZO);
            StaticCitta->setText(c.CITTA);
        }
    } catch (const std::exception&) {
        // A failed decoding leaves the names empty.
    }
}

// Serves both bank fields, which look up the same archive. The edit passed in decides which timer
// is stopped, so s must be the label that belongs to that edit.
void TIntScadFrameBase::DecodificaBanca(QLineEdit* edit, QLabel* s)
{
    (edit == EditCodiceBanca ? TimerCodiceBanca : TimerCodiceNsBanca).stop();
    s->clear();
    bool ok = false;
    // Empty text, letters or a number too large for 32 bits fail the conversion and end here with
    // an empty label and no query. No message is shown while typing; Memorizza reports the bad
    // code.
    const qint32 codice = edit->text().trimmed().toInt(&ok);
    if (!ok || !modulo()) return;
    try {
        TBanca b;
        if (modulo()->DecodificaBanca(codice, b)) s->setText(b.DESCRIZIONE);
    } catch (const std::exception&) {
    }
}

// Same steps as DecodificaBanca, for the one payment field: stop the timer, clear the label, and
// fill it only when the code is a number the module finds.
void TIntScadFrameBase::DecodificaPagamento()
{
    TimerCodicePagamento.stop();
    StaticPagamento->clear();
    bool ok = false;
    const qint32 codice = EditCodicePagamento->text().trimmed().toInt(&ok);
    if (!ok || !modulo()) return;
    try {
        TPagamento p;
        if (modulo()->DecodificaPagamento(codice, p)) StaticPagamento->setText(p.DESCRIZIONE);
    } catch (const std::exception&) {
    }
}

// Returns the descriptions and fills CodiciTipoPagamento with the codes in the same order. The two
// lists are parallel: the position of a description is the only link to its code, so neither may
// be sorted or filtered alone.
QStringList TIntScadFrameBase::caricaTipiPagamento()
{
    // Cleared before the context is tested, so that without a context both lists are empty and no
    // code is left from an earlier load.
    CodiciTipoPagamento.clear();
    QStringList testi;
    if (!TabX || !*TabX) return testi;
    try {
        plat::Database& db = (*TabX)->IBDatabase1;
        // The read has a transaction of its own, so loading the list neither starts nor holds the
        // context's IBTransaction1.
        TransazioneLettura tr(&db);
        plat::Statement s(&db, tr.get());
        s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM TIPIPAG ORDER BY DESCRIZIONE"));
        s.execQuery();
        for (; !s.eof(); s.next()) {
            CodiciTipoPagamento << s.field(0).asString().trimmed();
            testi << s.field(1).asString().trimmed();
        }
        s.close();
    } catch (const std::exception&) {
        // A failure halfway could leave one more code than descriptions. Emptying both keeps them
        // parallel, and the frame then simply offers no payment type.
        CodiciTipoPagamento.clear();
        testi.clear();
    }
    return testi;
}

// ---------------------------------------------------------------- browse frame

TIntScadEdit1Frame::TIntScadEdit1Frame(QWidget* parent) : TIntScadFrameBase(parent)
{
    setObjectName(QStringLiteral("TIntScadEdit1Frame"));
    EditID = campo(this, "EditID", 80);
    EditTitolo = campo(this, "EditTitolo");
    EditTitolo->setMinimumWidth(300);  // the 40 characters of a title
    EditDataStampa = campo(this, "EditDataStampa", 90);
    EditDataScadenzaIniziale = campo(this, "EditDataScadenzaIniziale", 90);
    EditDataScadenzaFinale = campo(this, "EditDataScadenzaFinale", 90);
    EditDataDocumentoIniziale = campo(this, "EditDataDocumentoIniziale", 90);
    EditDataDocumentoFinale = campo(this, "EditDataDocumentoFinale", 90);
    EditCodiceTipoPagamento = campo(this, "EditCodiceTipoPagamento", 60);
    // The field stays hidden but is still used: MostraRiga writes the code into it, and its
    // textChanged signal puts the description in StaticTipoPagamento.
    EditCodiceTipoPagamento->hide();
    StaticTipoPagamento = statico(this, "StaticTipoPagamento");
    // Read-only and not disabled, so the texts can still be selected and copied.
    for (QLineEdit* e : {EditID, EditTitolo, EditDataStampa, EditDataScadenzaIniziale, EditDataScadenzaFinale,
                         EditDataDocumentoIniziale, EditDataDocumentoFinale, EditCodiceTipoPagamento, EditCodicePersona,
                         EditCodiceBanca, EditCodicePagamento, EditCodiceNsBanca})
        e->setReadOnly(true);
    RadioTipoReport = gruppo(this, "RadioTipoReport", QStringLiteral("Tipo report"), kVociTipoReport);
    RadioOrdinamento = gruppo(this, "RadioOrdinamento", QStringLiteral("Ordinamento"), kVociOrdinamento);
    RadioSelezione = gruppo(this, "RadioSelezione", QStringLiteral("Selezione"), kVociSelezione);
    RadioSelezione1 = gruppo(this, "RadioSelezione1", QStringLiteral("Documenti"), kVociSelezione1);
    for (TGruppoScelte* g : {RadioTipoReport, RadioOrdinamento, RadioSelezione, RadioSelezione1}) g->SetSolaLettura(true);
    CheckNoteCreditoDetr = new QCheckBox(QStringLiteral("Note credito detr."), this);
    CheckNoteCreditoDetr->setObjectName(QStringLiteral("CheckNoteCreditoDetr"));
    // A check box has no read-only state. Letting mouse events pass through and refusing the focus
    // keeps the user from changing it, without the greyed look of a disabled control.
    CheckNoteCreditoDetr->setAttribute(Qt::WA_TransparentForMouseEvents);
    CheckNoteCreditoDetr->setFocusPolicy(Qt::NoFocus);

    auto pulsante = [this](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    ButtonNuovo = pulsante("ButtonNuovo", QStringLiteral("&Nuovo"));
    ButtonEdit = pulsante("ButtonEdit", QStringLiteral("Edit &X"));
    ButtonElimina = pulsante("ButtonElimina", QStringLiteral("&Elimina"));
    ButtonAggiorna = pulsante("ButtonAggiorna", QString());
    ButtonAggiorna->setIcon(QApplication::style()->standardIcon(QStyle::SP_BrowserReload));
    ButtonAggiorna->setToolTip(QStringLiteral("Aggiorna"));
    ButtonEsporta = pulsante("ButtonEsporta", QStringLiteral("Espor&ta"));
    ButtonEditaScadenze = pulsante("ButtonEditaScadenze", QStringLiteral("E&dita scadenze"));
    ButtonStampa = pulsante("ButtonStampa", QStringLiteral("&Stampa"));
    ButtonStoricizza = pulsante("ButtonStoricizza", QStringLiteral("Storici&zza"));
    ButtonSegnalazioniMail = pulsante("ButtonSegnalazioniMail", QStringLiteral("Segnalaz. &mail"));
    ButtonChiudi = pulsante("ButtonChiudi", QStringLiteral("&Chiudi"));

    auto* l = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    int r = 0;
    // Adds a label and up to three widgets on row r, then moves r on. The rows built by hand below
    // must advance r themselves, which they do with r++ on their last widget; without it the next
    // row would land on the same cells.
    auto riga = [&](const QString& etichetta, QWidget* w, QWidget* w2 = nullptr, QWidget* w3 = nullptr) {
        g->addWidget(new QLabel(etichetta, this), r, 0);
        g->addWidget(w, r, 1);
        if (w2) g->addWidget(w2, r, 2);
        if (w3) g->addWidget(w3, r, 3);
        ++r;
    };
    riga(QStringLiteral("ID"), EditID, EditTitolo);
    riga(QStringLiteral("Data stampa"), EditDataStampa);
    riga(QStringLiteral("Data scad."), EditDataScadenzaIniziale, EditDataScadenzaFinale);
    riga(QStringLiteral("Data doc."), EditDataDocumentoIniziale, EditDataDocumentoFinale);
    g->addWidget(ButtonCodicePersona, r, 0);
    g->addWidget(EditCodicePersona, r, 1);
    g->addWidget(StaticRagSoc, r++, 2, 1, 2);
    g->addWidget(StaticPi, r, 1);
    g->addWidget(StaticCf, r, 2);
    g->addWidget(StaticIndirizzo, r, 3);
    g->addWidget(StaticCitta, r++, 4);
    riga(QStringLiteral("Banca"), EditCodiceBanca, StaticBanca);
    riga(QStringLiteral("Pagamento"), EditCodicePagamento, StaticPagamento);
    riga(QStringLiteral("Tipo pagamento"), EditCodiceTipoPagamento, StaticTipoPagamento);
    riga(QStringLiteral("Ns. banca"), EditCodiceNsBanca, StaticNsBanca);
    // Here r is the first free row. Giving it the stretch pushes the rows above together at the
    // top instead of spreading them over the height.
    g->setRowStretch(r, 1);
    g->setColumnStretch(4, 1);
    l->addLayout(g, 1);
    auto* radio = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{RadioTipoReport, RadioOrdinamento, RadioSelezione,
                                                      RadioSelezione1, CheckNoteCreditoDetr})
        radio->addWidget(w);
    radio->addStretch();
    l->addLayout(radio);
    auto* comandi = new QVBoxLayout;
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonEsporta, ButtonEditaScadenze, ButtonStampa,
                           ButtonStoricizza, ButtonSegnalazioniMail, ButtonChiudi, ButtonAggiorna})
        comandi->addWidget(b);
    comandi->addStretch();
    l->addLayout(comandi);

    collegaDecodifiche();
    connect(EditCodiceTipoPagamento, &QLineEdit::textChanged, this, [this] { EditCodiceTipoPagamentoChange(); });
}

// Run it before the first MostraRiga: the description of a payment type is searched when its code
// changes, so with the lists still empty the label would stay blank.
void TIntScadEdit1Frame::Inizializza()
{
    descrizioniTipoPagamento_ = caricaTipiPagamento();
    ButtonCodicePersona->setText(TipoPersona == 1 ? QStringLiteral("Cod. Fornitore") : QStringLiteral("Cod. Cliente"));
    // Historicised headers cannot be created, changed, deleted or historicised again.
    // AbilitaControlli leaves these four buttons alone in this mode, so they stay disabled from
    // here on.
    if (Storico) {
        for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonEdit, ButtonStoricizza}) b->setEnabled(false);
        ButtonEditaScadenze->setText(QStringLiteral("&Dettagli scad."));
    }
}

// ButtonAggiorna is left out and keeps its state whatever the argument.
void TIntScadEdit1Frame::AbilitaControlli(bool abilita)
{
    if (!Storico)
        for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonEdit, ButtonStoricizza}) b->setEnabled(abilita);
    for (QPushButton* b : {ButtonEsporta, ButtonEditaScadenze, ButtonStampa, ButtonSegnalazioniMail, ButtonChiudi})
        b->setEnabled(abilita);
}

// Paints the current row of ds. A null, closed or empty dataset is valid input: f then returns
// null for every name and the same statements blank the whole frame, so nothing remains of a
// header shown before.
void TIntScadEdit1Frame::MostraRiga(plat::Dataset* ds)
{
    const bool riga = ds && ds->active() && !ds->isEmpty();
    // Returns null also for a column the dataset does not have, so each use below must accept a
    // null field.
    auto f = [&](const char* nome) { return riga ? ds->findField(QLatin1String(nome)) : nullptr; };
    EditID->setText(testoCampo(f("ID")));
    EditTitolo->setText(riga && f("TITOLO") ? f("TITOLO")->asString() : QString());
    EditTitolo->setCursorPosition(0);  // a title longer than the edit shows its start
    EditDataStampa->setText(testoData(f("DATASTAMPA")));
    EditDataScadenzaIniziale->setText(testoData(f("DATASCADENZAINIZIALE")));
    EditDataScadenzaFinale->setText(testoData(f("DATASCADENZAFINALE")));
    EditDataDocumentoIniziale->setText(testoData(f("DATADOCUMENTOINIZIALE")));
    EditDataDocumentoFinale->setText(testoData(f("DATADOCUMENTOFINALE")));
    // If the code differs from the one shown, this text change clears the names and starts the
    // lookup timer. Moving quickly through the grid therefore decodes only the row on which the
    // user stops.
    EditCodicePersona->setText(testoCampo(f("CODICECLIFOR")));
    EditCodiceBanca->setText(testoCampo(f("CODICEBANCA")));
    EditCodicePagamento->setText(testoCampo(f("CODICEPAGAMENTO")));
    EditCodiceNsBanca->setText(testoCampo(f("CODICENSBANCA")));
    EditCodiceTipoPagamento->setText(testoCampo(f("CODICETIPOPAGAMENTO")));
    // Group codes are item positions; map the stored values onto them.
    auto conValore = [](plat::Field* campo, std::initializer_list<int> valori) -> QString {
        if (!campo || campo->isNull()) return QString();
        // Turns the stored value into its position in valori, as text. ORDINAMENTO 3 in {0, 2, 3}
        // gives "2", the third item; TIPOREPORT 1 in {1, 2, 3, 4} gives "0". A null or unlisted
        // value gives an empty code, which matches no item.
        const int v = campo->asInteger();
        int i = 0;
        for (int x : valori) {
            if (x == v) return QString::number(i);
            ++i;
        }
        return QString();
    };
    RadioTipoReport->SetCodice(conValore(f("TIPOREPORT"), {1, 2, 3, 4}));
    RadioOrdinamento->SetCodice(conValore(f("ORDINAMENTO"), {0, 2, 3}));
    RadioSelezione->SetCodice(conValore(f("SELEZIONE"), {1, 2, 3, 4}));
    RadioSelezione1->SetCodice(conValore(f("SELEZIONE1"), {0, 1, 2}));
    plat::Field* nc = f("NOTECREDITODETR");
    CheckNoteCreditoDetr->setChecked(nc && !nc->isNull() && nc->asInteger() == 1);
    // Called last because it reads the report item set above.
    RadioTipoReportChange();
}

// Position 2 is "Totali", for which an ordering has no use. Only the enabled state changes here;
// the stored ordering stays shown, while the edit frame also resets it to the first item.
void TIntScadEdit1Frame::RadioTipoReportChange() { RadioOrdinamento->setEnabled(RadioTipoReport->ItemIndex() != 2); }

// Finds the description through the position of the code. An empty or unknown code gives -1 and an
// empty label; the test on the size guards the second list, which is a separate member.
void TIntScadEdit1Frame::EditCodiceTipoPagamentoChange()
{
    const int i = CodiciTipoPagamento.indexOf(EditCodiceTipoPagamento->text().trimmed());
    StaticTipoPagamento->setText(i >= 0 && i < descrizioniTipoPagamento_.size() ? descrizioniTipoPagamento_.at(i)
                                                                                 : QString());
}

// ---------------------------------------------------------------- edit frame

TIntScadEdit2Frame::TIntScadEdit2Frame(QWidget* parent) : TIntScadFrameBase(parent)
{
    setObjectName(QStringLiteral("TIntScadEdit2Frame"));
    EditID = campo(this, "EditID", 80);
    EditID->setReadOnly(true);
    EditTitolo = campo(this, "EditTitolo");
    EditTitolo->setMinimumWidth(300);  // the 40 characters of a title
    // The limit applies to text set by the program as well as to typing.
    EditTitolo->setMaxLength(40);
    auto data = [this](const char* nome) {
        auto* e = new TEditData(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(90);
        return e;
    };
    EditDataStampa = data("EditDataStampa");
    EditDataScadenzaIniziale = data("EditDataScadenzaIniziale");
    EditDataScadenzaFinale = data("EditDataScadenzaFinale");
    EditDataDocumentoIniziale = data("EditDataDocumentoIniziale");
    EditDataDocumentoFinale = data("EditDataDocumentoFinale");
    ComboTipoPagamento = new QComboBox(this);
    ComboTipoPagamento->setObjectName(QStringLiteral("ComboTipoPagamento"));
    ComboCodTipoPagamento = new QComboBox(this);
    ComboCodTipoPagamento->setObjectName(QStringLiteral("ComboCodTipoPagamento"));
    // Hidden and placed in no layout. It follows the visible combo when a header is loaded, but
    // Memorizza takes the code from CodiciTipoPagamento at the index of ComboTipoPagamento, so the
    // user's choice never passes through here.
    ComboCodTipoPagamento->hide();
    RadioTipoReport = gruppo(this, "RadioTipoReport", QStringLiteral("Tipo report"), kVociTipoReport);
    RadioOrdinamento = gruppo(this, "RadioOrdinamento", QStringLiteral("Ordinamento"), kVociOrdinamento);
    RadioSelezione = gruppo(this, "RadioSelezione", QStringLiteral("Selezione"), kVociSelezione);
    RadioSelezione1 = gruppo(this, "RadioSelezione1", QStringLiteral("Documenti"), kVociSelezione1);
    CheckNoteCreditoDetr = new QCheckBox(QStringLiteral("Note credito detr."), this);
    CheckNoteCreditoDetr->setObjectName(QStringLiteral("CheckNoteCreditoDetr"));
    auto pulsante = [this](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    ButtonCodiceBancaAppoggio = pulsante("ButtonCodiceBancaAppoggio", QStringLiteral("&Banca"));
    ButtonCodicePagamento = pulsante("ButtonCodicePagamento", QStringLiteral("&Pagamento"));
    ButtonCodiceNsBanca = pulsante("ButtonCodiceNsBanca", QStringLiteral("Cod. N&s. Banca"));
    ButtonMemorizza = pulsante("ButtonMemorizza", QStringLiteral("&Memorizza"));
    ButtonAnnulla = pulsante("ButtonAnnulla", QStringLiteral("&Annulla"));

    auto* l = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    int r = 0;
    // Here the second widget spans three columns, so titles and names have room up to column 4,
    // where the person row below puts the town.
    auto riga = [&](QWidget* etichetta, QWidget* w, QWidget* w2 = nullptr) {
        g->addWidget(etichetta, r, 0);
        g->addWidget(w, r, 1);
        if (w2) g->addWidget(w2, r, 2, 1, 3);
        ++r;
    };
    auto etichetta = [this](const QString& testo, QWidget* editor) { return EtichettaPulsante(testo, editor, this); };
    // The ID label is paired with the title and not with EditID, which is read-only and has
    // nothing to edit.
    riga(etichetta(QStringLiteral("ID"), EditTitolo), EditID, EditTitolo);
    riga(etichetta(QStringLiteral("Data stampa"), EditDataStampa), EditDataStampa);
    riga(etichetta(QStringLiteral("Data scad. inizio"), EditDataScadenzaIniziale), EditDataScadenzaIniziale);
    riga(etichetta(QStringLiteral("Data scad. fine"), EditDataScadenzaFinale), EditDataScadenzaFinale);
    riga(etichetta(QStringLiteral("Data doc. inizio"), EditDataDocumentoIniziale), EditDataDocumentoIniziale);
    riga(etichetta(QStringLiteral("Data doc. fine"), EditDataDocumentoFinale), EditDataDocumentoFinale);
    riga(ButtonCodicePersona, EditCodicePersona, StaticRagSoc);
    g->addWidget(StaticPi, r, 1);
    g->addWidget(StaticCf, r, 2);
    g->addWidget(StaticIndirizzo, r, 3);
    g->addWidget(StaticCitta, r++, 4);
    riga(ButtonCodiceBancaAppoggio, EditCodiceBanca, StaticBanca);
    riga(ButtonCodicePagamento, EditCodicePagamento, StaticPagamento);
    riga(etichetta(QStringLiteral("Tipo pagamento"), ComboTipoPagamento), ComboTipoPagamento);
    riga(ButtonCodiceNsBanca, EditCodiceNsBanca, StaticNsBanca);
    g->setRowStretch(r, 1);
    g->setColumnStretch(4, 1);
    l->addLayout(g, 1);
    auto* radio = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{RadioTipoReport, RadioOrdinamento, RadioSelezione,
                                                      RadioSelezione1, CheckNoteCreditoDetr})
        radio->addWidget(w);
    radio->addStretch();
    l->addLayout(radio);
    auto* comandi = new QVBoxLayout;
    comandi->addWidget(ButtonMemorizza);
    comandi->addWidget(ButtonAnnulla);
    comandi->addStretch();
    l->addLayout(comandi);

    collegaDecodifiche();
    // The clicked signal comes from the user's action and not from a selection made by the
    // program. That is why the two Setta methods call RadioTipoReportApplicaModifica themselves
    // after setting the report.
    for (int i = 0; i < RadioTipoReport->Count(); ++i)
        connect(RadioTipoReport->Voce(i), &QRadioButton::clicked, this, [this] { RadioTipoReportApplicaModifica(); });
    connect(ButtonCodicePersona, &QPushButton::clicked, this, [this] { ButtonCodicePersonaClick(); });
    connect(ButtonCodiceBancaAppoggio, &QPushButton::clicked, this, [this] { ButtonCodiceBancaAppoggioClick(); });
    connect(ButtonCodiceNsBanca, &QPushButton::clicked, this, [this] { ButtonCodiceNsBancaClick(); });
    connect(ButtonCodicePagamento, &QPushButton::clicked, this, [this] { ButtonCodicePagamentoClick(); });
    // The frame starts with saving and cancelling off; they are meant to work only while a header
    // is being edited.
    AbilitaControlli(false);
}

void TIntScadEdit2Frame::Inizializza()
{
    ComboTipoPagamento->clear();
    // Must come before the codes are added below, since this call is what fills
    // CodiciTipoPagamento.
    ComboTipoPagamento->addItems(caricaTipiPagamento());
    ComboCodTipoPagamento->clear();
    ComboCodTipoPagamento->addItems(CodiciTipoPagamento);
    // Adding items to an empty combo selects the first one. Going back to -1 means "no type",
    // which Memorizza stores as null; without it the first type would be selected unasked.
    ComboTipoPagamento->setCurrentIndex(-1);
    ComboCodTipoPagamento->setCurrentIndex(-1);
    ButtonCodicePersona->setText(TipoPersona == 1 ? QStringLiteral("Cod. &Fornitore") : QStringLiteral("Cod. &Cliente"));
}

// Touches only the save and cancel buttons; the input fields keep their state.
void TIntScadEdit2Frame::AbilitaControlli(bool abilita)
{
    ButtonMemorizza->setEnabled(abilita);
    ButtonAnnulla->setEnabled(abilita);
}

// Memorizza checks titles and writes on this table alone, whatever TabellaTestate holds.
QString TIntScadEdit2Frame::TabellaLive() const
{
    return TipoPersona == 1 ? QStringLiteral("INTSCAF") : QStringLiteral("INTSCAC");
}

// Prepares the frame for a header whose row is already in the table: apart from the title, read
// back from that row, the fields get their defaults. Nothing is written until Memorizza.
void TIntScadEdit2Frame::SettaPerInserimento(const QString& id)
{
    // Clearing a code field that held text also clears its names and starts its timer; the lookup
    // then finds an empty code and leaves them blank.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{EditID, EditTitolo, EditDataStampa, EditDataScadenzaIniziale,
                                                          EditDataScadenzaFinale, EditDataDocumentoIniziale,
                                                          EditDataDocumentoFinale, EditCodicePersona, EditCodiceBanca,
                                                          EditCodicePagamento, EditCodiceNsBanca})
        e->clear();
    ComboTipoPagamento->setCurrentIndex(-1);
    ComboCodTipoPagamento->setCurrentIndex(-1);
    for (TGruppoScelte* g : {RadioTipoReport, RadioOrdinamento, RadioSelezione, RadioSelezione1}) g->SetItemIndex(0);
    CheckNoteCreditoDetr->setChecked(false);
    // Needed because the ordering group may still be disabled from an earlier header of type
    // "Totali"; with the report back on its first item this enables it again.
    RadioTipoReportApplicaModifica();
    if (TabX && *TabX) {
        bool ok = false;
        const qint32 n = id.toInt(&ok);
        // TabellaTestate wins when it is set; otherwise the live table for TipoPersona is read.
        const QString tabella = TabellaTestate.isEmpty() ? TabellaLive() : TabellaTestate;
        // An id that is not a number skips the lookup and leaves the title empty.
        if (ok) {
            TTabXForm* ctx = *TabX;
            // The title is read on IBTransaction1, so a row written there and not yet committed is
            // found too. The transaction is left open afterwards; only the statement is closed.
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(s, QStringLiteral("SELECT TITOLO FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"),
                              {{QStringLiteral("ID"), n}});
            s.execQuery();
            if (!s.eof()) EditTitolo->setText(s.field(0).asString());
            s.close();
        }
    }
    EditID->setText(id);
    EditDataStampa->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// Loads the current row of SourceIntScad. Without a source or a row the texts become empty and the
// groups fall on their first item.
void TIntScadEdit2Frame::SettaPerEditazione()
{
    plat::Dataset* ds = SourceIntScad ? SourceIntScad->dataSet() : nullptr;
    const bool riga = ds && ds->active() && !ds->isEmpty();
    auto f = [&](const char* nome) { return riga ? ds->findField(QLatin1String(nome)) : nullptr; };
    EditID->setText(testoCampo(f("ID")));
    EditTitolo->setText(riga && f("TITOLO") && !f("TITOLO")->isNull() ? f("TITOLO")->asString() : QString());
    EditTitolo->setCursorPosition(0);
    EditDataStampa->setText(testoData(f("DATASTAMPA")));
    EditDataScadenzaIniziale->setText(testoData(f("DATASCADENZAINIZIALE")));
    EditDataScadenzaFinale->setText(testoData(f("DATASCADENZAFINALE")));
    EditDataDocumentoIniziale->setText(testoData(f("DATADOCUMENTOINIZIALE")));
    EditDataDocumentoFinale->setText(testoData(f("DATADOCUMENTOFINALE")));
    EditCodicePersona->setText(testoCampo(f("CODICECLIFOR")));
    EditCodiceBanca->setText(testoCampo(f("CODICEBANCA")));
    EditCodicePagamento->setText(testoCampo(f("CODICEPAGAMENTO")));
    EditCodiceNsBanca->setText(testoCampo(f("CODICENSBANCA")));
    // A null code, or one no longer in the list, gives -1: both combos show nothing, and a save
    // then stores a null type.
    const int tipo = CodiciTipoPagamento.indexOf(testoCampo(f("CODICETIPOPAGAMENTO")));
    ComboTipoPagamento->setCurrentIndex(tipo);
    ComboCodTipoPagamento->setCurrentIndex(tipo);
    RadioTipoReport->SetItemIndex(voceDa14(f("TIPOREPORT")));
    // The order counts: the report must be set first, because this call decides whether the
    // ordering is enabled. Setting the ordering earlier would let this call reset it for "Totali".
    RadioTipoReportApplicaModifica();
    // For "Totali" the stored ordering is ignored and the group stays on its first item, so a save
    // writes ORDINAMENTO 0.
    if (RadioOrdinamento->isEnabled()) RadioOrdinamento->SetItemIndex(voceOrdinamento(f("ORDINAMENTO")));
    RadioSelezione->SetItemIndex(voceDa14(f("SELEZIONE")));
    RadioSelezione1->SetItemIndex(voceSelezione1(f("SELEZIONE1")));
    plat::Field* nc = f("NOTECREDITODETR");
    CheckNoteCreditoDetr->setChecked(nc && !nc->isNull() && nc->asInteger() == 1);
}

// Keeps the rule that a "Totali" report (position 2) has no ordering of its own: the group goes to
// its first item and is locked. On leaving "Totali" it is unlocked but keeps the first item; the
// earlier choice is not restored.
void TIntScadEdit2Frame::RadioTipoReportApplicaModifica()
{
    if (RadioTipoReport->ItemIndex() == 2) {
        RadioOrdinamento->SetItemIndex(0);
        RadioOrdinamento->setEnabled(false);
    } else {
        RadioOrdinamento->setEnabled(true);
    }
}

// Common path of the four search buttons: the module method passed in gets the current text as its
// starting point and returns the choice in scelto. A failure or a blank choice leaves the field as
// it was.
void TIntScadEdit2Frame::cerca(QLineEdit* edit, void (TDataModuleScadPagF::*ricerca)(const QString&, QString&))
{
    if (!modulo()) return;
    QString scelto;
    try {
        (modulo()->*ricerca)(edit->text().trimmed(), scelto);
    } catch (const std::exception&) {
        return;
    }
    if (scelto.trimmed().isEmpty()) return;
    // If the text changes, the names are cleared and the timer starts. The direct decoding below
    // stops that timer and shows the name at once, and also refreshes it when the same code was
    // chosen again and no change was signalled.
    edit->setText(scelto.trimmed());
    edit->setFocus();
    if (edit == EditCodicePersona) DecodificaPersona();
    else if (edit == EditCodicePagamento) DecodificaPagamento();
    else DecodificaBanca(edit, edit == EditCodiceBanca ? StaticBanca : StaticNsBanca);
}

void TIntScadEdit2Frame::ButtonCodicePersonaClick()
{
    // The two searches have the same signature, so either can be passed as a member pointer.
    cerca(EditCodicePersona,
          TipoPersona == 1 ? &TDataModuleScadPagF::RicercaFornitore : &TDataModuleScadPagF::RicercaCliente);
}
// Both bank buttons use the same search; the edit passed to cerca decides which label receives the
// name.
void TIntScadEdit2Frame::ButtonCodiceBancaAppoggioClick() { cerca(EditCodiceBanca, &TDataModuleScadPagF::RicercaBanca); }
void TIntScadEdit2Frame::ButtonCodiceNsBancaClick() { cerca(EditCodiceNsBanca, &TDataModuleScadPagF::RicercaBanca); }
void TIntScadEdit2Frame::ButtonCodicePagamentoClick()
{
    cerca(EditCodicePagamento, &TDataModuleScadPagF::RicercaPagamento);
}

// Returns false in every case, so a failed check can show its message, move the focus and leave
// Memorizza in one statement. A disabled control cannot take the focus, hence the test.
bool TIntScadEdit2Frame::rifiuta(const QString& messaggio, QWidget* controllo)
{
    Avviso(messaggio);
    if (controllo && controllo->isEnabled()) controllo->setFocus();
    return false;
}

// Returns true once the header is stored, and false after a message when a check fails or the row
// no longer exists, so the caller must stay in edit mode on false. A failure of the write is
// thrown as EAvviso; an error raised by the reads of the checks is not converted here. TabX must
// be set and point to a context, because it is used without a test.
bool TIntScadEdit2Frame::Memorizza(const QString& id, quint8 modo)
{
    Q_UNUSED(modo);
    // A field being typed in is left, so that its edit is complete.
    if (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w)) focusNextChild();

    TTabXForm* ctx = *TabX;
    plat::Database& db = ctx->IBDatabase1;

    struct Data {
        TEditData* edit;
        const char* nome;
        QVariant valore;
    };
    // The parameters below take the dates by index, date[0] to date[4], so the order of this table
    // must match them. The name is used only in the message.
    Data date[] = {{EditDataStampa, "Data stampa", {}},
                   {EditDataScadenzaIniziale, "Data scadenza inizio", {}},
                   {EditDataScadenzaFinale, "Data scadenza fine", {}},
                   {EditDataDocumentoIniziale, "Data documento inizio", {}},
                   {EditDataDocumentoFinale, "Data documento fine", {}}};
    for (Data& d : date) {
        const QString t = d.edit->text().trimmed();
        if (t.isEmpty()) {
            // An empty date is allowed and means no limit on that side; it is stored as a null of
            // type date.
            d.valore = QVariant(QMetaType(QMetaType::QDate));
            continue;
        }
        // Accepts only real dates in the format the frame itself writes: 31/02/2024 is refused,
        // with the focus on the field concerned.
        const QDate v = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!v.isValid())
            return rifiuta(QStringLiteral("Attenzione: impostare una data valida per ") + QLatin1String(d.nome), d.edit);
        d.valore = v;
    }

    // The query must have :V as its only parameter and the count in its first column. If no row is
    // read, n stays 0 and the code counts as missing.
    auto esiste = [&db](const QString& sql, const QVariant& valore) {
        qint64 n = 0;
        LeggiRiga(db, sql, {{QStringLiteral("V"), valore}}, [&n](const plat::Statement& s) { n = s.field(0).asInt64(); });
        return n > 0;
    };

    const QString persona = EditCodicePersona->text().trimmed();
    if (!persona.isEmpty()) {
        const bool fornitore = TipoPersona == 1;
        if (!esiste(fornitore ? QStringLiteral("SELECT COUNT(*) FROM FORNITO WHERE CODICE = :V")
                              : QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = :V"),
                    persona))
            return rifiuta(fornitore ? QStringLiteral("Attenzione: il fornitore impostato non esiste")
                                     : QStringLiteral("Attenzione: il cliente impostato non esiste"),
                           EditCodicePersona);
    }
    // One flag serves the three codes: codiceIntero sets it at each call, so it must be tested
    // before the next one. Empty codes skip the existence check and are stored as null.
    bool valido = true;
    const std::optional<qint32> banca = codiceIntero(EditCodiceBanca->text(), valido);
    if (!valido) return rifiuta(QStringLiteral("Attenzione: impostare un codice valido per Banca"), EditCodiceBanca);
    if (banca && !esiste(QStringLiteral("SELECT COUNT(*) FROM BANCHE WHERE CODICE = :V"), *banca))
        return rifiuta(QStringLiteral("Attenzione: la banca impostata non esiste"), EditCodiceBanca);
    const std::optional<qint32> pagamento = codiceIntero(EditCodicePagamento->text(), valido);
    if (!valido)
        return rifiuta(QStringLiteral("Attenzione: impostare un codice valido per Pagamento"), EditCodicePagamento);
    if (pagamento && !esiste(QStringLiteral("SELECT COUNT(*) FROM PAGAMENT WHERE CODICE = :V"), *pagamento))
        return rifiuta(QStringLiteral("Attenzione: il pagamento impostato non esiste"), EditCodicePagamento);
    const std::optional<qint32> nsBanca = codiceIntero(EditCodiceNsBanca->text(), valido);
    if (!valido)
        return rifiuta(QStringLiteral("Attenzione: impostare un codice valido per Cod. Ns. Banca"), EditCodiceNsBanca);
    if (nsBanca && !esiste(QStringLiteral("SELECT COUNT(*) FROM BANCHE WHERE CODICE = :V"), *nsBanca))
        return rifiuta(QStringLiteral("Attenzione: la ns. banca impostata non esiste"), EditCodiceNsBanca);

    // Trimmed only for the test: a title of blanks is refused, but an accepted one is compared and
    // stored exactly as typed.
    const QString titolo = EditTitolo->text();
    if (titolo.trimmed().isEmpty()) return rifiuta(QStringLiteral("Attenzione: specificare un titolo"), EditTitolo);
    bool okId = false;
    const qint32 chiave = id.toInt(&okId);
    {
        // The header's own ID is left out of the count; otherwise saving a header without changing
        // its title would find itself and be refused.
        qint64 n = 0;
        LeggiRiga(db,
                  QStringLiteral("SELECT COUNT(*) FROM ") + TabellaLive() +
                      QStringLiteral(" WHERE TITOLO = :TITOLO AND ID <> :ID"),
                  {{QStringLiteral("TITOLO"), titolo}, {QStringLiteral("ID"), chiave}},
                  [&n](const plat::Statement& s) { n = s.field(0).asInt64(); });
        if (n > 0) return rifiuta(QStringLiteral("Attenzione: il titolo inserito è già stato usato"), EditTitolo);
    }

    // Position -1, no type chosen, becomes a null. Any other position picks the code that stands
    // beside the description in the parallel list.
    const int tipoPag = ComboTipoPagamento->currentIndex();
    const QVariant codiceTipo = tipoPag >= 0 && tipoPag < CodiciTipoPagamento.size()
                                    ? QVariant(CodiciTipoPagamento.at(tipoPag).toInt())
                                    : QVariant(QMetaType(QMetaType::Int));
    // A group with no item selected returns -1 and is saved as its first item. Without the qMax,
    // TIPOREPORT would become 0, outside its range of 1 to 4, and kValoriOrdinamento would be read
    // before its start.
    auto voce = [](TGruppoScelte* g) { return qMax(0, g->ItemIndex()); };
    // Each entry serves twice, as column name and as parameter name, so a new column needs only a
    // line here. Example: "Con note" at position 1 is stored as TIPOREPORT 2, and "Nr. Fatt." at
    // position 2 as ORDINAMENTO 3.
    const ParametriSql valori{
        {QStringLiteral("TITOLO"), titolo},
        {QStringLiteral("DATASTAMPA"), date[0].valore},
        {QStringLiteral("DATASCADENZAINIZIALE"), date[1].valore},
        {QStringLiteral("DATASCADENZAFINALE"), date[2].valore},
        {QStringLiteral("DATADOCUMENTOINIZIALE"), date[3].valore},
        {QStringLiteral("DATADOCUMENTOFINALE"), date[4].valore},
        {QStringLiteral("CODICECLIFOR"), persona.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(persona)},
        {QStringLiteral("CODICEBANCA"), oNull(banca)},
        {QStringLiteral("CODICEPAGAMENTO"), oNull(pagamento)},
        {QStringLiteral("CODICETIPOPAGAMENTO"), codiceTipo},
        {QStringLiteral("CODICENSBANCA"), oNull(nsBanca)},
        {QStringLiteral("TIPOREPORT"), voce(RadioTipoReport) + 1},
        {QStringLiteral("ORDINAMENTO"), kValoriOrdinamento[qMin(voce(RadioOrdinamento), 2)]},
        {QStringLiteral("SELEZIONE"), voce(RadioSelezione) + 1},
        {QStringLiteral("SELEZIONE1"), voce(RadioSelezione1)},
        {QStringLiteral("NOTECREDITODETR"), CheckNoteCreditoDetr->isChecked() ? 1 : 0},
        {QStringLiteral("ID"), chiave},
    };
    // Every name except ID becomes a column to set; ID stays among the values because the WHERE
    // clause needs it.
    QStringList colonne;
    for (const auto& [nome, v] : valori)
        if (nome != QLatin1String("ID")) colonne << nome;
    // Declared outside the try because the number of rows is tested after the write scope has
    // ended.
    qint64 aggiornate = 0;
    try {
        TAmbitoScrittura ambito(db, ctx->IBTransaction1);
        aggiornate = ambito.Esegui(TestoAggiornamento(TabellaLive(), colonne, {QStringLiteral("ID")}), valori);
        // Confirmed only when a row was changed; with no row there is nothing to keep, and the
        // refusal below follows.
        if (aggiornate > 0) ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        throw EAvviso(QStringLiteral("Errore interno durante il salvataggio dei dati:\r") + e.testo());
    } catch (const std::exception& e) {
        throw EAvviso(QStringLiteral("Errore interno durante il salvataggio dei dati:\r") + QString::fromUtf8(e.what()));
    }
    // Nothing updated: another user deleted the header meanwhile.
    if (aggiornate == 0) return rifiuta(TestoInterrogazioneInUso(), EditTitolo);
    return true;
}

} // namespace warf
