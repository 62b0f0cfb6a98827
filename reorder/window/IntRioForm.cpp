/*
 * Builds the window where a saved inquiry from INTRIO is edited, calculated into RIORDIN and
 * worked through as a list of reorder proposals. The tab page follows the state: 0 holds the
 * inquiries, 1 the proposals and, in the extended form, 2 the totals per supplier. CalcolaClick
 * rereads the inquiry, runs the calculation and opens page 1 or 2, and the close buttons lead back
 * to 0. The list queries drive the read-only frames through their scroll and reset signals, while
 * the edit frames are filled once and written back on request. EsposizioneCalcolata must be set
 * before a result list opens, because the SQL depends on it.
 */
#include "reorder/window/IntRioForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "articles/dialogs/RClassForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "reorder/calcolo/CalcoloRiordino.h"
#include "reorder/window/OrdiniRiordino.h"
#include "reorder/data/SchemaRiordino.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kTabellaVuota = QStringLiteral("La tabella è vuota");
const QString kCancellato = QStringLiteral("Il record selezionato è stato cancellato da un altro utente");
// The line breaks matter beyond layout: the beforeOpen hook of QueryRiordino splits this text on
// them to give the grid its SQLIniziale, and puts a condition on a line of its own. RIORDIN holds
// one result at a time for this window, so no inquiry code appears in the selection.
const QString kSqlRiordino = QStringLiteral(
    "SELECT CODICE,ESTENSIONECODICE,CODICEARTICOLO2,DESCRIZIONE,QUANTITAPRESENTE,ORDINATOAFORNITORE,\n"
    "ORDINATODACLIENTE,DISPONIBILITATEORICA,QVENDUTAULTIMI2MESI,QORDMEDIAULTIMI12MESI,TRENDPERC,CLASSETREND,\n"
    "TRENDCALCOLI,PROPOSTARIORDINO,CODICEFORNITORE,BLOCCATO,QUANTITADIFETTOSA,\n"
    "PRFORN,FORN1,PRFORN1,FORN2,PRFORN2,FORN3,PRFORN3 FROM RIORDIN");

// A width of 0 leaves the field at its natural size, while a positive one is handed on as a number
// of characters.
QLineEdit* campo(QWidget* parent, bool modificabile, int larghezza = 0)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(!modificabile);
    if (larghezza) LarghezzaPerCaratteri(e, larghezza);
    return e;
}

// The values run from "1" to "12", so index 0 means one month. Code that selects by index gets a
// value one higher than the index.
QStringList mesi()
{
    QStringList l;
    for (int i = 1; i <= 12; ++i) l << QString::number(i);
    return l;
}

// Answers an empty string for a null or closed dataset, an empty list and an unknown column alike.
// The Mostra methods rely on this to blank their fields without testing the dataset first, but a
// caller can't tell a NULL from a column that isn't there.
QString testoCampo(plat::Dataset* ds, const QString& nome)
{
    if (!ds || !ds->active() || ds->isEmpty()) return QString();
    plat::Field* f = ds->findField(nome);
    return f ? f->asString() : QString();
}

// The condition of one proposal row, its extension compared with IS NULL
// when empty.
QString condizioneProposta(const QString& estensione, ParametriSql& p, const QString& codice)
{
    // The condition and its parameters are built together, so the call must come before the
    // statement is run with `p`. Code "A1" with no extension adds one parameter; "A1" with "R"
    // adds two. The separate NULL form is needed because in SQL an equality with NULL is never
    // true, so such a row would not be found.
    p.emplace_back(QStringLiteral("CODICE"), codice);
    if (estensione.isEmpty()) return QStringLiteral(" WHERE (CODICE = :CODICE) AND (ESTENSIONECODICE IS NULL)");
    p.emplace_back(QStringLiteral("EST"), estensione);
    return QStringLiteral(" WHERE (CODICE = :CODICE) AND (ESTENSIONECODICE = :EST)");
}

} // namespace

// ------------------------------------------------------------------ inquiry fields

TCampiIntRio::TCampiIntRio(bool modificabile, bool esteso, QWidget* parent) : QWidget(parent), modificabile_(modificabile)
{
    // Lays out both the read-only and the editable form of the fields, with `r` as the running
    // grid row. The common widgets are created in either case, even where they are then hidden, so
    // the window can address them without asking which form it has.
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    EditCodice = campo(this, false, 8);
    g->addWidget(new QLabel(QStringLiteral("Codice"), this), r, 0);
    g->addWidget(EditCodice, r++, 1);
    EditTitolo = campo(this, modificabile, 40);
    EditTitolo->setMaxLength(40);
    auto* bTitolo = EtichettaPulsante(QStringLiteral("Titolo"), EditTitolo, this);
    g->addWidget(bTitolo, r, 0);
    g->addWidget(EditTitolo, r++, 1, 1, 3);

    ButtonClassificazione1 = new QPushButton(QStringLiteral("Classificazione 1"), this);
    ButtonClassificazione2 = new QPushButton(QStringLiteral("Classificazione 2"), this);
    ComboClassificazione1 = new QComboBox(this);
    ComboClassificazione2 = new QComboBox(this);
    EditClassificazione1 = campo(this, false, 30);
    EditClassificazione2 = campo(this, false, 30);
    g->addWidget(ButtonClassificazione1, r, 0);
    // Only one of the two widgets enters the grid: the combo when editing, the text field when
    // showing. The other is still a child of this widget and would be drawn at its top left
    // corner, which is why it is hidden below.
    g->addWidget(modificabile ? static_cast<QWidget*>(ComboClassificazione1) : EditClassificazione1, r++, 1, 1, 3);
    g->addWidget(ButtonClassificazione2, r, 0);
    g->addWidget(modificabile ? static_cast<QWidget*>(ComboClassificazione2) : EditClassificazione2, r++, 1, 1, 3);
    (modificabile ? static_cast<QWidget*>(EditClassificazione1) : ComboClassificazione1)->hide();
    (modificabile ? static_cast<QWidget*>(EditClassificazione2) : ComboClassificazione2)->hide();

    ButtonFornitore = new QPushButton(QStringLiteral("Fornitore"), this);
    EditFornitore = campo(this, modificabile, 10);
    EditFornitore->setMaxLength(10);
    LabelRagSoc = new QLabel(this);
    EtichettaDecodifica(LabelRagSoc);
    g->addWidget(ButtonFornitore, r, 0);
    g->addWidget(EditFornitore, r, 1);
    g->addWidget(LabelRagSoc, r++, 2, 1, 2);
    TimerFornitore = new QTimer(this);
    TimerFornitore->setSingleShot(true);
    TimerFornitore->setInterval(400);
    // Each change restarts the 400 ms single shot, so the name is looked up once the typing pauses
    // and not at every key. Filling the field by code counts as a change too, so loading a record
    // with another supplier also refreshes the name. The timeout itself is connected by the
    // window, which owns the database access.
    connect(EditFornitore, &QLineEdit::textChanged, TimerFornitore, [this] { TimerFornitore->start(); });

    auto* gruppo = new QGroupBox(QStringLiteral("Periodo monitoraggio (risultato QVENDUTAULTIMI2MESI)"), this);
    auto* gg = new QGridLayout(gruppo);
    ComboMesiMonitoraggio = new QComboBox(gruppo);
    ComboMesiAutonomia = new QComboBox(gruppo);
    for (QComboBox* c : {ComboMesiMonitoraggio, ComboMesiAutonomia}) {
        // An editable combo accepts typed text outside 1 to 12, so the list is no guarantee of the
        // range; Memorizza checks it before storing.
        c->setEditable(modificabile);
        c->addItems(mesi());
        c->setEnabled(modificabile);
    }
    LabelPeriodoMonitoraggio = new QLabel(gruppo);
    LabelPeriodoAutonomia = new QLabel(gruppo);
    gg->addWidget(new QLabel(QStringLiteral("Mesi monitoraggio Q Venduta"), gruppo), 0, 0);
    gg->addWidget(ComboMesiMonitoraggio, 0, 1);
    gg->addWidget(LabelPeriodoMonitoraggio, 0, 2);
    gg->addWidget(new QLabel(QStringLiteral("Mesi autonomia con riordino"), gruppo), 1, 0);
    gg->addWidget(ComboMesiAutonomia, 1, 1);
    gg->addWidget(LabelPeriodoAutonomia, 1, 2);
    g->addWidget(gruppo, r++, 0, 1, 4);
    // The text signal covers both a choice from the list and typed digits, so the period beside
    // the combo follows either.
    connect(ComboMesiMonitoraggio, &QComboBox::currentTextChanged, this, [this] { AggiornaPeriodi(); });
    connect(ComboMesiAutonomia, &QComboBox::currentTextChanged, this, [this] { AggiornaPeriodi(); });

    ComboLivello = new QComboBox(this);
    ComboLivello->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    ComboLivello->setEnabled(modificabile);
    auto* etichettaLivello = new QLabel(QStringLiteral("Livello"), this);
    g->addWidget(etichettaLivello, r, 0);
    g->addWidget(ComboLivello, r++, 1);
    const QString testi[4] = {QStringLiteral("Mostra prezzo fornitore"), QStringLiteral("Mostra prezzo fornitore alt1"),
                              QStringLiteral("Mostra prezzo fornitore alt2"), QStringLiteral("Mostra prezzo fornitore alt3")};
    auto* riga = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        CheckMostraPrForn[i] = new QCheckBox(testi[i], this);
        CheckMostraPrForn[i]->setEnabled(modificabile);
        riga->addWidget(CheckMostraPrForn[i]);
    }
    g->addLayout(riga, r++, 0, 1, 4);
    g->setColumnStretch(3, 1);
    // Nothing below this point is created for the plain inquiry. The kind, exposure and display
    // buttons and the two dates may therefore be used only after a test of the extended form, or
    // of the pointer as TipoAnalisi and SceltaAnalisi do.
    if (!esteso) return;

    // The extended inquiry: its kinds in place of the months, the level and
    // the price switches.
    for (QWidget* w : {static_cast<QWidget*>(gruppo), static_cast<QWidget*>(ComboLivello),
                       static_cast<QWidget*>(etichettaLivello)})
        w->hide();
    for (QCheckBox* c : CheckMostraPrForn) c->hide();
    auto* analisi = new QGroupBox(QStringLiteral(" Tipo analisi da effettuare "), this);
    auto* ga = new QGridLayout(analisi);
    const QString tipi[3] = {QStringLiteral("Analizza tutti gli articoli (tenendo conto degli altri filtri)"),
                             QStringLiteral("Analizza solo articoli venduti da data a data"),
                             QStringLiteral("Articoli ordinati da data a data")};
    for (int i = 0; i < 3; ++i) {
        RadioAnalisi[i] = new QRadioButton(tipi[i], analisi);
        RadioAnalisi[i]->setEnabled(modificabile);
        ga->addWidget(RadioAnalisi[i], i, 0, 1, 4);
        // The clicked signal comes from the user's action and not from setChecked. With toggled,
        // MostraTipi would run SceltaAnalisi while loading a record and could write yesterday into
        // dates that are stored empty.
        connect(RadioAnalisi[i], &QRadioButton::clicked, this, [this, i] { SceltaAnalisi(i); });
    }
    RadioAnalisi[0]->setChecked(true);
    PannelloDate = new QWidget(analisi);
    auto* hd = new QHBoxLayout(PannelloDate);
    hd->setContentsMargins(0, 0, 0, 0);
    EditDataIniziale = campo(PannelloDate, modificabile, 10);
    EditDataFinale = campo(PannelloDate, modificabile, 10);
    hd->addWidget(EtichettaPulsante(QStringLiteral("Data iniziale"), EditDataIniziale, PannelloDate));
    hd->addWidget(EditDataIniziale);
    hd->addWidget(EtichettaPulsante(QStringLiteral("Data finale"), EditDataFinale, PannelloDate));
    hd->addWidget(EditDataFinale);
    hd->addStretch();
    ga->addWidget(PannelloDate, 3, 0, 1, 4);
    // Matches kind 0, checked just above: the dates belong to kinds 1 and 2 only. Whoever changes
    // the kind by code must set this visibility as well, since setChecked alone doesn't.
    PannelloDate->hide();
    g->addWidget(analisi, r++, 0, 1, 4);
    // Each pair gets a group box of its own because radio buttons exclude one another among the
    // children of the same parent; in a shared parent, choosing an exposure would clear the
    // display choice. Index 0 is the default and index 1 the alternative, which are also the
    // numbers Memorizza stores.
    auto scelta = [&](const QString& titolo, const QString& primo, const QString& secondo, QRadioButton** radio) {
        auto* gruppoScelta = new QGroupBox(titolo, this);
        auto* v = new QVBoxLayout(gruppoScelta);
        radio[0] = new QRadioButton(primo, gruppoScelta);
        radio[1] = new QRadioButton(secondo, gruppoScelta);
        for (int i = 0; i < 2; ++i) {
            radio[i]->setEnabled(modificabile);
            v->addWidget(radio[i]);
        }
        radio[0]->setChecked(true);
        return gruppoScelta;
    };
    auto* tipi2 = new QHBoxLayout;
    tipi2->addWidget(scelta(QStringLiteral(" Tipo articoli da esporre "),
                            QStringLiteral("Esponi tutti gli articoli (tenendo conto degli altri filtri)"),
                            QStringLiteral("Esponi solo articoli sotto scorta minima"), RadioEsposizione));
    tipi2->addWidget(scelta(QStringLiteral(" Tipo visualizzazione "), QStringLiteral("Mostra dettaglio articoli"),
                            QStringLiteral("Mostra elenco fornitori con articoli"), RadioVisualizzazione));
    g->addLayout(tipi2, r++, 0, 1, 4);
}

// The list page passes true for `dateSempre` and so fills in the stored dates whatever the kind;
// the edit page passes false, and an inquiry of kind 0 then starts with empty dates. In both cases
// the panel with the dates is visible for kinds 1 and 2 only.
void TCampiIntRio::MostraTipi(plat::Dataset* ds, bool dateSempre)
{
    // Text that is empty or not a number converts to 0, and the clamp keeps the index inside the
    // three buttons: a stored "7" selects kind 2, a "-1" kind 0.
    const int tipo = std::clamp(testoCampo(ds, QStringLiteral("TIPOANALISI")).toInt(), 0, 2);
    const bool date = dateSempre || tipo > 0;
    EditDataIniziale->setText(date ? testoCampo(ds, QStringLiteral("TIPOANALISIDATAINIZIALE")) : QString());
    EditDataFinale->setText(date ? testoCampo(ds, QStringLiteral("TIPOANALISIDATAFINALE")) : QString());
    RadioAnalisi[tipo]->setChecked(true);
    PannelloDate->setVisible(tipo > 0);
    RadioEsposizione[testoCampo(ds, QStringLiteral("TIPOESPOSIZIONE")) == QLatin1String("1") ? 1 : 0]->setChecked(true);
    RadioVisualizzazione[testoCampo(ds, QStringLiteral("TIPOVISUALIZZAZIONE")) == QLatin1String("1") ? 1 : 0]->setChecked(true);
}

int TCampiIntRio::TipoAnalisi() const
{
    // The pointer test makes the plain inquiry, which has no such buttons, answer kind 0 too.
    for (int i = 0; i < 3; ++i)
        if (RadioAnalisi[i] && RadioAnalisi[i]->isChecked()) return i;
    return 0;
}

// Called for a click and by SettaPerInserimento, so it checks the button itself. Yesterday is
// proposed only when both dates are empty: with just the first one typed, nothing is overwritten,
// and Memorizza later asks for the second.
void TCampiIntRio::SceltaAnalisi(int tipo)
{
    if (!RadioAnalisi[0]) return;
    RadioAnalisi[tipo]->setChecked(true);
    PannelloDate->setVisible(tipo > 0);
    if (tipo > 0 && EditDataIniziale->text().trimmed().isEmpty() && EditDataFinale->text().trimmed().isEmpty()) {
        const QString ieri = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        EditDataIniziale->setText(ieri);
        EditDataFinale->setText(ieri);
    }
}

// Gives the period that ends today and starts `mesi` months before, or an empty text when the
// value is blank or not a whole number. The calendar shortens the day where needed: "1" on
// 31/03/2023 gives "Periodo dal 28/02/2023 al 31/03/2023". The range is not checked here, so "0"
// yields a period of a single day.
QString TCampiIntRio::TestoPeriodo(const QString& mesi, const QDate& oggi)
{
    if (mesi.trimmed().isEmpty()) return QString();
    bool ok = false;
    const int n = mesi.trimmed().toInt(&ok);
    if (!ok) return QString();
    return QStringLiteral("Periodo dal ") + oggi.addMonths(-n).toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" al ") + oggi.toString(QStringLiteral("dd/MM/yyyy"));
}

// A combo with no text leaves its label untouched, whereas text that is not a number blanks it
// through TestoPeriodo.
void TCampiIntRio::AggiornaPeriodi()
{
    const QString m = ComboMesiMonitoraggio->currentText(), a = ComboMesiAutonomia->currentText();
    if (!m.isEmpty()) LabelPeriodoMonitoraggio->setText(TestoPeriodo(m));
    if (!a.isEmpty()) LabelPeriodoAutonomia->setText(TestoPeriodo(a));
}

TFrameIntRioEdit1::TFrameIntRioEdit1(QWidget* parent, bool esteso) : TFrameRegistroEdit1(parent, true)
{
    setObjectName(esteso ? QStringLiteral("FrameIntRioEEdit1_1") : QStringLiteral("FrameIntRioEdit1_1"));
    Campi = new TCampiIntRio(false, esteso, AreaCampi);
    LayoutCampi->addWidget(Campi, 0, 0);
    // The two buttons come back in the order of the captions, so the list and the indexes below
    // must change together.
    const QList<QPushButton*> b = AggiungiPulsanti({QStringLiteral("Ca&lcola"), QStringLiteral("Ai&uto")});
    ButtonCalcola = b.at(0);
    ButtonAiuto = b.at(1);
    ButtonCalcola->setObjectName(QStringLiteral("ButtonCalcola"));
    ButtonAiuto->setObjectName(QStringLiteral("ButtonAiuto"));
}

TFrameIntRioEdit2::TFrameIntRioEdit2(QWidget* parent, bool esteso) : TFrameRegistroEdit2(parent)
{
    setObjectName(esteso ? QStringLiteral("FrameIntRioEEdit2_1") : QStringLiteral("FrameIntRioEdit2_1"));
    Campi = new TCampiIntRio(true, esteso, AreaCampi);
    LayoutCampi->addWidget(Campi, 0, 0);
}

// ------------------------------------------------------------------ proposal frames

TFrameRiordinoEdit1::TFrameRiordinoEdit1(bool modifica, QWidget* parent) : plat::Frame(parent), modifica_(modifica)
{
    // One class serves both proposal pages. With `modifica` false it shows a row and carries the
    // commands of the list; with true it lets the user change the proposal, the block and the
    // supplier. All other columns are read-only in both.
    setObjectName(modifica ? QStringLiteral("FrameRiordinoEdit2_1") : QStringLiteral("FrameRiordinoEdit1_1"));
    auto* h = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    h->addLayout(g, 1);
    // Each entry gives a column of RIORDIN, its caption and its place in the grid. The column name
    // is also the key of the field in Campi, and Mostra passes it on to the dataset, so it must
    // match a name in kSqlRiordino or the field stays blank. The caption stands at the given grid
    // column and the field at the next: QUANTITAPRESENTE has them at 0 and 1 of row 1.
    struct Voce {
        const char *colonna, *etichetta;
        int riga, colonnaGriglia;
    } voci[] = {
        {"CODICE", "Codice", 0, 0},
        {"ESTENSIONECODICE", "Est.", 0, 2},
        {"DESCRIZIONE", "Descrizione", 0, 4},
        {"QUANTITAPRESENTE", "Q. Presente (QP)", 1, 0},
        {"ORDINATOAFORNITORE", "Ord. A Forn. (QF)", 1, 2},
        {"ORDINATODACLIENTE", "Ord. Da Cli. (QC)", 1, 4},
        {"QUANTITADIFETTOSA", "Q. Difettosa (QD)", 1, 6},
        {"QVENDUTAULTIMI2MESI", "Q. Vend. x m. (QV2)", 2, 0},
        {"QORDMEDIAULTIMI12MESI", "Q. Ord. 12 m. (QM)", 2, 2},
        {"TRENDPERC", "Trend % (TP)", 2, 4},
        {"CLASSETREND", "Classe Trend", 3, 0},
        {"TRENDCALCOLI", "Trend calc. (TC)", 3, 4},
        {"DISPONIBILITATEORICA", "Disp. Teorica (QT)", 4, 0},
        {"PRFORN", "Prezzo", 5, 4},
        {"FORN1", "Fornitore alternativo 1", 6, 0},
        {"PRFORN1", "Prezzo", 6, 2},
        {"FORN2", "Fornitore alternativo 2", 7, 0},
        {"PRFORN2", "Prezzo", 7, 2},
        {"FORN3", "Fornitore alternativo 3", 8, 0},
        {"PRFORN3", "Prezzo", 8, 2},
    };
    for (const Voce& v : voci) {
        const QString nome = QString::fromLatin1(v.colonna);
        QLineEdit* e = campo(this, false, nome == QLatin1String("CODICE") ? 20 : nome == QLatin1String("DESCRIZIONE") ? 30 : 10);
        Campi[nome] = e;
        etichette_[nome] = new QLabel(QString::fromUtf8(v.etichetta), this);
        g->addWidget(etichette_[nome], v.riga, v.colonnaGriglia);
        g->addWidget(e, v.riga, v.colonnaGriglia + 1, 1, nome == QLatin1String("DESCRIZIONE") ? 3 : 1);
    }
    LabelClasseTrend = new QLabel(this);
    g->addWidget(LabelClasseTrend, 3, 2, 1, 2);
    for (int i = 0; i < 3; ++i) {
        LabelRagSocAlt[i] = new QLabel(this);
        EtichettaDecodifica(LabelRagSocAlt[i]);
        g->addWidget(LabelRagSocAlt[i], 6 + i, 4, 1, 4);
        TimerFornitoreAlt[i] = new QTimer(this);
        TimerFornitoreAlt[i]->setSingleShot(true);
        TimerFornitoreAlt[i]->setInterval(400);
        // The fields are found by name, so FORN1 to FORN3 must stay in the table above. The timer
        // is captured by value in `t` because the loop variable is gone by the time the signal
        // arrives.
        connect(Campi[QStringLiteral("FORN%1").arg(i + 1)], &QLineEdit::textChanged, TimerFornitoreAlt[i],
                [t = TimerFornitoreAlt[i]] { t->start(); });
    }
    EditProposta = campo(this, modifica, 10);
    EditProposta->setObjectName(QStringLiteral("EditProposta"));
    g->addWidget(modifica ? EtichettaPulsante(QStringLiteral("Proposta riordino (PR)"), EditProposta, this)
                          : static_cast<QWidget*>(new QLabel(QStringLiteral("Proposta riordino (PR)"), this)),
                 4, 2);
    g->addWidget(EditProposta, 4, 3);
    CheckBlocco = new QCheckBox(QStringLiteral("Blocco"), this);
    CheckBlocco->setObjectName(QStringLiteral("CheckBlocco"));
    CheckBlocco->setEnabled(modifica);
    g->addWidget(CheckBlocco, 4, 4);
    EditFornitore = campo(this, modifica, 10);
    EditFornitore->setObjectName(QStringLiteral("EditFornitore"));
    EditFornitore->setMaxLength(10);
    if (modifica) {
        ButtonFornitore = new QPushButton(QStringLiteral("&Fornitore"), this);
        g->addWidget(ButtonFornitore, 5, 0);
    } else {
        g->addWidget(new QLabel(QStringLiteral("Fornitore"), this), 5, 0);
    }
    g->addWidget(EditFornitore, 5, 1);
    LabelRagSoc = new QLabel(this);
    EtichettaDecodifica(LabelRagSoc);
    g->addWidget(LabelRagSoc, 5, 2, 1, 2);
    TimerFornitore = new QTimer(this);
    TimerFornitore->setSingleShot(true);
    TimerFornitore->setInterval(400);
    connect(EditFornitore, &QLineEdit::textChanged, TimerFornitore, [this] { TimerFornitore->start(); });

    auto* comandi = new QVBoxLayout;
    h->addLayout(comandi);
    auto pulsante = [&](const QString& testo, const char* nome) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumWidth(100);
        comandi->addWidget(b);
        return b;
    };
    // Only the buttons of one role are created. The pointers of the other role stay null, and code
    // that runs over all of them, such as AbilitaControlli, has to test each one.
    if (modifica) {
        ButtonMemorizza = pulsante(QStringLiteral("&Memorizza"), "ButtonMemorizza");
        ButtonAnnulla = pulsante(QStringLiteral("&Annulla"), "ButtonAnnulla");
    } else {
        LabelPreselezionato = new QLabel(QStringLiteral("Fornitore preselezionato: "), this);
        LabelMesiAnalizzati = new QLabel(QStringLiteral("Mesi analizzati per trend X="), this);
        g->addWidget(LabelPreselezionato, 9, 0, 1, 4);
        g->addWidget(LabelMesiAnalizzati, 9, 4, 1, 4);
        g->addWidget(new QLabel(QStringLiteral("A = regolare, B = da controllare, C = fuori, D = anomalo, X = diminuzione"),
                                this),
                     10, 0, 1, 8);
        auto* scelta = new QGroupBox(QStringLiteral("Genera ordini abbinati a "), this);
        // The group is remembered so that SoloFornitorePrincipale can hide the choice as a whole,
        // buttons included.
        gruppoOrdini_ = scelta;
        auto* sl = new QHBoxLayout(scelta);
        RadioFornitorePrincipale = new QRadioButton(QStringLiteral("Fornitore principale di ogni articolo"), scelta);
        RadioFornitorePreselezionato = new QRadioButton(QStringLiteral("Fornitore preselezionato"), scelta);
        RadioFornitorePrincipale->setChecked(true);
        sl->addWidget(RadioFornitorePrincipale);
        sl->addWidget(RadioFornitorePreselezionato);
        g->addWidget(scelta, 11, 0, 1, 8);
        ButtonEdit = pulsante(QStringLiteral("Edit &X"), "ButtonEdit");
        ButtonElimina = pulsante(QStringLiteral("&Elimina"), "ButtonElimina");
        ButtonStampa = pulsante(QStringLiteral("&Stampa"), "ButtonStampa");
        ButtonCreaOrd = pulsante(QStringLiteral("Crea &Ord."), "ButtonCreaOrd");
        ButtonAiuto = pulsante(QStringLiteral("Ai&uto"), "ButtonAiuto");
        ButtonChiudi = pulsante(QStringLiteral("Ch&iudi"), "ButtonChiudi");
    }
    comandi->addStretch(1);
}

// Hides the fields together with their captions but leaves them in Campi, so Mostra keeps filling
// them without a special case. The last two tests are needed because the edit page has neither the
// preselected supplier label nor the order group.
void TFrameRiordinoEdit1::SoloFornitorePrincipale()
{
    for (const char* c : {"PRFORN", "FORN1", "PRFORN1", "FORN2", "PRFORN2", "FORN3", "PRFORN3"}) {
        Campi[QString::fromLatin1(c)]->hide();
        etichette_[QString::fromLatin1(c)]->hide();
    }
    for (QLabel* l : LabelRagSocAlt) l->hide();
    if (LabelPreselezionato) LabelPreselezionato->hide();
    if (gruppoOrdini_) gruppoOrdini_->hide();
}

// Fills the frame from the current row, or blanks it and clears the block when there is none.
// Setting the supplier codes starts their timers, so the names beside them follow about 400 ms
// after the rest.
void TFrameRiordinoEdit1::Mostra(plat::Dataset* ds)
{
    for (auto& [colonna, e] : Campi) e->setText(testoCampo(ds, colonna));
    const QString classe = testoCampo(ds, QStringLiteral("CLASSETREND"));
    LabelClasseTrend->setText(SignificatoClasseTrend(classe));
    EditProposta->setText(testoCampo(ds, QStringLiteral("PROPOSTARIORDINO")));
    EditFornitore->setText(testoCampo(ds, QStringLiteral("CODICEFORNITORE")));
    CheckBlocco->setChecked(testoCampo(ds, QStringLiteral("BLOCCATO")) == QLatin1String("1"));
}

// The null test is what lets one list of buttons serve both pages, each of which creates only part
// of them.
void TFrameRiordinoEdit1::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonEdit, ButtonElimina, ButtonStampa, ButtonCreaOrd, ButtonAiuto, ButtonChiudi,
                           ButtonMemorizza, ButtonAnnulla, ButtonFornitore})
        if (b) b->setEnabled(on);
}

// ------------------------------------------------------------------ window

TFrameIntRioEFornArt::TFrameIntRioEFornArt(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameIntRioEFornArt1"));
    auto* h = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    h->addLayout(g, 1);
    EditFornitore = campo(this, false, 10);
    EditRagSoc = campo(this, false, 40);
    EditTotArt = campo(this, false, 8);
    g->addWidget(new QLabel(QStringLiteral("Fornitore"), this), 0, 0);
    g->addWidget(EditFornitore, 0, 1);
    g->addWidget(EditRagSoc, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Tot. Art."), this), 1, 0);
    g->addWidget(EditTotArt, 1, 1);
    g->setColumnStretch(3, 1);
    auto* b = new QVBoxLayout;
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    b->addWidget(ButtonChiudi);
    b->addStretch();
    h->addLayout(b);
}

// RAGSOC and TOTART are not columns of RIORDIN: the first comes from the join and the second is
// the alias of the count in apriFornArt, so a change of name there must be repeated here.
void TFrameIntRioEFornArt::Mostra(plat::Dataset* ds)
{
    EditFornitore->setText(testoCampo(ds, QStringLiteral("CODICEFORNITORE")));
    EditRagSoc->setText(testoCampo(ds, QStringLiteral("RAGSOC")));
    EditTotArt->setText(testoCampo(ds, QStringLiteral("TOTART")));
}

TIntRioForm::TIntRioForm(TDataModuleBase** slotDataModule, QWidget* parent, bool esteso)
    : TFinestraRegistro(slotDataModule, parent), esteso_(esteso)
{
    // The table, the key kind, the messages and the grid settings are assigned first, then the
    // schema is brought up to date and the frames are built; InizializzaRegistro runs near the
    // end, when all of this is in place.
    setObjectName(esteso ? QStringLiteral("TIntRioEForm") : QStringLiteral("TIntRioForm"));
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    Tabella = QStringLiteral("INTRIO");
    ChiaveNumerica = true;
    TestoInUso = QStringLiteral("Attenzione: il record corrente è in uso da un'altro utente");
    TestoCodiceInUso = QStringLiteral("Il codice specificato è già in uso");
    Colonne.SettaEtichetta(QStringLiteral("TITOLO"), QStringLiteral("Titolo"));
    Colonne.SettaEtichetta(QStringLiteral("FORNITOREPRINCIPALE"), QStringLiteral("Fornitore"));
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    QString descrizione;
    dm->DescrizioneMagazzinoCorrente(descrizione);
    ImpostaTitolo(QStringLiteral("Interrogazione articoli per riordino"));
    setWindowTitle(windowTitle() + QStringLiteral(" - Magazzino: ") + dm->MagazzinoCorrente + QStringLiteral(" (") +
                   descrizione + QStringLiteral(")"));
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitIntRioForm;
    SituazioneGriglia = dm->SitGridIntRio;

    // The older archives get the columns added since; the extended inquiry
    // its own, each by itself, a failure said and the window opened.
    if (ctx->IBDatabase1.connected()) {
        // Comes before any list of this window is opened, because kSqlRiordino and the inquiry
        // fields name columns that an older archive may lack.
        AggiornaSchemaRiordino(ctx->IBDatabase1);
        if (esteso)
            for (const ColumnDecl& c : ColonneRiordinoEsteso()) {
                try {
                    Schema una;
                    una.addColumns(QStringLiteral("INTRIO"), {c});
                    applySchema(ctx->IBDatabase1, una);
                } catch (const std::exception& e) {
                    Errore(TestoErrore(QStringLiteral("Errore interno durante l'aggiunta del campo ") + c.name,
                                       QString::fromUtf8(e.what())));
                }
            }
    }

    FrameIntRioEdit1_1 = esteso ? new TFrameIntRioEEdit1(this) : new TFrameIntRioEdit1(this);
    FrameIntRioEdit2_1 = esteso ? new TFrameIntRioEEdit2(this) : new TFrameIntRioEdit2(this);
    // The register works through Frame1 and Frame2, while this window uses the typed pointers to
    // reach Campi. Both name the same objects, so replacing a frame means setting both pointers.
    Frame1 = FrameIntRioEdit1_1;
    Frame2 = FrameIntRioEdit2_1;

    // The register's list page becomes "Pagina1"; the proposals "Riordino".
    auto* l = static_cast<QVBoxLayout*>(layout());
    // Taking a widget out of the layout doesn't destroy it or change its parent. The notebook and
    // the grid move to the first page when the layout of that page adds them below.
    l->removeWidget(NoteBook);
    l->removeWidget(Griglia);
    Pagine = new QTabWidget(this);
    Pagine->setObjectName(QStringLiteral("Pagine"));
    auto* pagina1 = new QWidget(Pagine);
    auto* l1 = new QVBoxLayout(pagina1);
    l1->addWidget(NoteBook);
    l1->addWidget(Griglia, 1);
    Griglia->setObjectName(QStringLiteral("GridIntRio"));
    Pagine->addTab(pagina1, QStringLiteral("Pagina1"));
    auto* pagina2 = new QWidget(Pagine);
    auto* l2 = new QVBoxLayout(pagina2);
    NoteBookRiordino = new QStackedWidget(pagina2);
    FrameRiordinoEdit1_1 = new TFrameRiordinoEdit1(false, NoteBookRiordino);
    FrameRiordinoEdit2_1 = new TFrameRiordinoEdit1(true, NoteBookRiordino);
    // The order fixes the indexes settaRiordino uses: 0 for the page that shows, 1 for the page
    // that edits.
    NoteBookRiordino->addWidget(FrameRiordinoEdit1_1);
    NoteBookRiordino->addWidget(FrameRiordinoEdit2_1);
    GridRiordino = new TZynGrid(pagina2);
    GridRiordino->setObjectName(QStringLiteral("GridRiordino"));
    l2->addWidget(NoteBookRiordino);
    l2->addWidget(GridRiordino, 1);
    // The order of the tabs is fixed as well: the commands switch pages by number, with 0 for the
    // inquiries, 1 for the proposals and 2 for the supplier totals, which exist only in the
    // extended form.
    Pagine->addTab(pagina2, QStringLiteral("Riordino"));
    if (esteso) {
        auto* pagina3 = new QWidget(Pagine);
        auto* l3 = new QVBoxLayout(pagina3);
        FrameIntRioEFornArt1 = new TFrameIntRioEFornArt(pagina3);
        GridFornArt = new TZynGrid(pagina3);
        GridFornArt->setObjectName(QStringLiteral("GridFornArt"));
        l3->addWidget(FrameIntRioEFornArt1);
        l3->addWidget(GridFornArt, 1);
        Pagine->addTab(pagina3, QStringLiteral("FornArt"));
        // The extended proposals have neither alternative suppliers nor a
        // preselected one.
        FrameRiordinoEdit1_1->SoloFornitorePrincipale();
        FrameRiordinoEdit2_1->SoloFornitorePrincipale();
    }
    l->addWidget(Pagine, 1);
    // The pages change by the window's own commands only.
    Pagine->tabBar()->setEnabled(false);

    // Must be known before the lists are loaded, because riempiClassificazione reads it to decide
    // whether the second list is limited to the children of the first.
    collegaClass1_ = dm->ValoreTabX(QStringLiteral("CollegaClass1"), false) == QLatin1String("1");
    caricaClassificazioni();
    for (TCampiIntRio* c : {FrameIntRioEdit1_1->Campi, FrameIntRioEdit2_1->Campi}) {
        const QString c1 = dm->ValoreTabX(QStringLiteral("Classificazione1"), false);
        const QString c2 = dm->ValoreTabX(QStringLiteral("Classificazione2"), false);
        // A configured caption replaces the default one; an empty setting keeps "Classificazione
        // 1" or "Classificazione 2".
        if (!c1.isEmpty()) c->ButtonClassificazione1->setText(c1);
        if (!c2.isEmpty()) c->ButtonClassificazione2->setText(c2);
        connect(c->TimerFornitore, &QTimer::timeout, this,
                [this, c] { c->LabelRagSoc->setText(ragSoc(c->EditFornitore->text())); });
    }
    for (TFrameRiordinoEdit1* f : {FrameRiordinoEdit1_1, FrameRiordinoEdit2_1}) {
        connect(f->TimerFornitore, &QTimer::timeout, this,
                [this, f] { f->LabelRagSoc->setText(ragSoc(f->EditFornitore->text())); });
        for (int i = 0; i < 3; ++i)
            connect(f->TimerFornitoreAlt[i], &QTimer::timeout, this, [this, f, i] {
                f->LabelRagSocAlt[i]->setText(ragSoc(f->Campi[QStringLiteral("FORN%1").arg(i + 1)]->text()));
            });
    }
    TCampiIntRio* c2 = FrameIntRioEdit2_1->Campi;
    connect(c2->ButtonClassificazione1, &QPushButton::clicked, this, [this] { cercaClassificazione(0); });
    connect(c2->ButtonClassificazione2, &QPushButton::clicked, this, [this] { cercaClassificazione(1); });
    connect(c2->ComboClassificazione1, &QComboBox::currentIndexChanged, this, [this] { classificazioneScelta(0); });
    connect(c2->ComboClassificazione2, &QComboBox::currentIndexChanged, this, [this] { classificazioneScelta(1); });
    connect(c2->ButtonFornitore, &QPushButton::clicked, this, [this, c2] { cercaFornitore(c2->EditFornitore); });
    connect(FrameRiordinoEdit2_1->ButtonFornitore, &QPushButton::clicked, this,
            [this] { cercaFornitore(FrameRiordinoEdit2_1->EditFornitore); });

    // Turns a member function into a slot that runs it through plat::runGuarded with this window
    // as parent, so the handlers connected with it share one path.
    auto guardia = [this](auto f) { return [this, f] { plat::runGuarded([this, f] { (this->*f)(); }, this); }; };
    connect(FrameIntRioEdit1_1->ButtonCalcola, &QPushButton::clicked, this, guardia(&TIntRioForm::CalcolaClick));
    connect(FrameIntRioEdit1_1->ButtonAiuto, &QPushButton::clicked, this, guardia(&TIntRioForm::AiutoClick));
    connect(FrameRiordinoEdit1_1->ButtonAiuto, &QPushButton::clicked, this, guardia(&TIntRioForm::AiutoClick));
    connect(FrameRiordinoEdit1_1->ButtonEdit, &QPushButton::clicked, this, guardia(&TIntRioForm::RiordinoEditClick));
    connect(FrameRiordinoEdit1_1->ButtonElimina, &QPushButton::clicked, this,
            guardia(&TIntRioForm::RiordinoEliminaClick));
    connect(FrameRiordinoEdit1_1->ButtonChiudi, &QPushButton::clicked, this, guardia(&TIntRioForm::RiordinoChiudiClick));
    connect(FrameRiordinoEdit1_1->ButtonCreaOrd, &QPushButton::clicked, this, guardia(&TIntRioForm::CreaOrdClick));
    connect(FrameRiordinoEdit2_1->ButtonMemorizza, &QPushButton::clicked, this,
            guardia(&TIntRioForm::RiordinoMemorizzaClick));
    connect(FrameRiordinoEdit2_1->ButtonAnnulla, &QPushButton::clicked, this,
            guardia(&TIntRioForm::RiordinoAnnullaClick));
    // These four commands lead to changes in the data. Their handlers ask ModificaConsentita again
    // at the start, so the check doesn't depend on the state of the buttons alone.
    ComandiScrittura({FrameIntRioEdit1_1->ButtonCalcola, FrameRiordinoEdit1_1->ButtonEdit,
                      FrameRiordinoEdit1_1->ButtonElimina, FrameRiordinoEdit1_1->ButtonCreaOrd});

    // The proposal list.
    QueryRiordino.setDatabase(&ctx->IBDatabase1);
    QueryRiordino.setTransaction(&ctx->IBTransaction1);
    SourceRiordino.setDataSet(&QueryRiordino);
    SourceRiordino.setAutoEdit(false);
    GridRiordino->CodiceProgetto = CodiceProgetto;
    GridRiordino->SetSituazione(dm->SitGridIntRioRiordino);
    GridRiordino->Utente = ctx->NumUtente;
    GridRiordino->NomeTabella = QStringLiteral("RIORDIN");
    GridRiordino->TabellaPiccola = true;
    GridRiordino->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridRiordino->Ditta = ctx->Ditta;
    GridRiordino->SetSorgenteDati(&QueryRiordino);
    // The statement is rebuilt at each opening because EsposizioneCalcolata changes with the
    // inquiry last calculated. The grid receives the same text, split into lines, before it loads
    // its saved layout.
    QueryRiordino.beforeOpen = [this](plat::Dataset&) {
        // The extended inquiry's exposure 1 lists only proposals above 0.
        const QString sql = esteso_ && EsposizioneCalcolata == 1
                                ? kSqlRiordino + QStringLiteral("\nWHERE (PROPOSTARIORDINO > 0)")
                                : kSqlRiordino;
        QueryRiordino.setSql(sql);
        GridRiordino->SQLIniziale = sql.split(QLatin1Char('\n'));
        GridRiordino->CaricaAspettoGriglia();
    };
    // Pairs with the loading in beforeOpen: ApriRiordino closes and reopens the list after each
    // change, and the user's column layout survives because it is saved here and read again there.
    QueryRiordino.beforeClose = [this](plat::Dataset&) {
        if (QueryRiordino.active()) GridRiordino->SalvaAspettoGriglia();
    };
    connect(&QueryRiordino, &plat::Dataset::afterScroll, this, [this] { FrameRiordinoEdit1_1->Mostra(&QueryRiordino); });
    connect(&QueryRiordino, &plat::Dataset::dataReset, this, [this] { FrameRiordinoEdit1_1->Mostra(&QueryRiordino); });
    // The colour depends on the row only, so all its cells agree. A column that isn't found gives
    // an empty value, which counts as not blocked or as price 0.
    GridRiordino->OnColoreCella = [this](const QModelIndex& i) -> QColor {
        auto valore = [&](const char* nome) {
            const int c = QueryRiordino.fieldIndex(QString::fromLatin1(nome));
            return c < 0 ? QVariant() : QueryRiordino.rowValue(i.row(), c);
        };
        return ColoreRiga(valore("BLOCCATO").toString(), valore("PRFORN").toDouble(), valore("PRFORN1").toDouble(),
                          valore("PRFORN2").toDouble(), valore("PRFORN3").toDouble());
    };

    if (esteso) {
        QueryFornArt.setDatabase(&ctx->IBDatabase1);
        QueryFornArt.setTransaction(&ctx->IBTransaction1);
        GridFornArt->CodiceProgetto = CodiceProgetto;
        GridFornArt->SetSituazione(dm->SitGridIntRioEArticoli);
        GridFornArt->Utente = ctx->NumUtente;
        GridFornArt->NomeTabella = QStringLiteral("RIORDIN");
        GridFornArt->TabellaPiccola = true;
        GridFornArt->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
        GridFornArt->Ditta = ctx->Ditta;
        GridFornArt->SetSorgenteDati(&QueryFornArt);
        connect(&QueryFornArt, &plat::Dataset::afterScroll, this, [this] { FrameIntRioEFornArt1->Mostra(&QueryFornArt); });
        connect(&QueryFornArt, &plat::Dataset::dataReset, this, [this] { FrameIntRioEFornArt1->Mostra(&QueryFornArt); });
        connect(FrameIntRioEFornArt1->ButtonChiudi, &QPushButton::clicked, this,
                guardia(&TIntRioForm::FornArtChiudiClick));
    }
    connect(&QueryLista, &plat::Dataset::afterScroll, this, [this] { mostraInchiesta(); });
    connect(&QueryLista, &plat::Dataset::dataReset, this, [this] { mostraInchiesta(); });
    // Comes after the two connections above, so a scroll or reset it causes already reaches the
    // inquiry frame. The calls that follow set the starting state even if no signal was sent: the
    // first inquiry shown, the proposals in view mode and the first page in front.
    InizializzaRegistro();
    mostraInchiesta();
    settaRiordino(0);
    Pagine->setCurrentIndex(0);
    resize(1000, 720);
}

TIntRioForm::~TIntRioForm()
{
    // The lists close after this window's members are gone: nothing of
    // theirs may reach it then.
    disconnect(&QueryLista, nullptr, this, nullptr);
    disconnect(&QueryRiordino, nullptr, this, nullptr);
    disconnect(&QueryFornArt, nullptr, this, nullptr);
    // Only the extended form creates this grid, hence the test. The grid lets go of the query
    // before the query closes.
    if (GridFornArt) GridFornArt->SetSorgenteDati(nullptr);
    QueryFornArt.close();
    GridRiordino->OnColoreCella = nullptr;
    GridRiordino->SetSorgenteDati(nullptr);
    // Cleared before the close so that the layout isn't saved from the destructor; onClose does
    // that while the window is still whole.
    QueryRiordino.beforeClose = nullptr;
    QueryRiordino.close();
}

// The cast is unchecked, so the window must be opened on a slot that holds a TDataModuleWarf.
TDataModuleWarf* TIntRioForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// A blocked row is grey whatever its prices. Otherwise it turns yellow when an alternative
// supplier is cheaper than the main one: with 10 against 0, 9.5 and 12 the second alternative
// decides. A price of 0 counts as not given, so it never wins as the lowest, and a main price of 0
// can't be beaten. The invalid colour at the end means no colour of its own.
QColor TIntRioForm::ColoreRiga(const QString& bloccato, double prForn, double prForn1, double prForn2, double prForn3)
{
    if (bloccato == QLatin1String("1")) return QColor(0xF0, 0xF0, 0xF0);
    for (double p : {prForn1, prForn2, prForn3})
        if (p > 0 && p < prForn) return QColor(Qt::yellow);
    return QColor();
}

void TIntRioForm::DisabilitaEditazione()
{
    // The base class deals with the register's own commands; the buttons added by this window have
    // to be switched off here.
    TFinestraRegistro::DisabilitaEditazione();
    for (QPushButton* b : {FrameIntRioEdit1_1->ButtonCalcola, FrameRiordinoEdit1_1->ButtonEdit,
                           FrameRiordinoEdit1_1->ButtonElimina})
        b->setEnabled(false);
}

void TIntRioForm::cercaFornitore(QLineEdit* campo)
{
    TRichiestaApertura r;
    r.SlotContesto = DataModule()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    QString codice;
    // The field changes only when a supplier was chosen, and the new text then starts the timer
    // that looks up the name. The focus returns to the field in either case.
    if (ScegliCodice(Finestre::RicercaFornitore, r, codice)) campo->setText(codice);
    campo->setFocus();
}

// Serves the labels only, so a failed query is treated like an unknown code: the name stays empty
// and the user isn't interrupted while typing.
QString TIntRioForm::ragSoc(const QString& codice)
{
    if (codice.isEmpty()) return QString();
    try {
        plat::Statement s(&Contesto()->IBDatabase1, &Contesto()->IBTransaction1);
        ImpostaIstruzione(s, QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE"), {{"CODICE", codice}});
        s.execQuery();
        return s.eof() ? QString() : s.field(0).asString();
    } catch (const std::exception&) {
        return QString();
    }
}

// Reads both classification tables into memory once, when the window is built. A table that can't
// be read leaves its list with what was loaded so far, and the window opens all the same. The
// order of the selected columns must match the members of TVoceClass, because the entries are
// filled by position.
void TIntRioForm::caricaClassificazioni()
{
    for (int n = 0; n < 2; ++n) {
        classi_[n].clear();
        try {
            plat::Statement s(&Contesto()->IBDatabase1, &Contesto()->IBTransaction1);
            s.setSql(QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1, CODICE, CODICECOLLEGAMENTO FROM CLASSIFICAZIONE%1 "
                                    "ORDER BY DESCRIZIONE")
                         .arg(n + 1));
            for (s.execQuery(); !s.eof(); s.next())
                classi_[n].push_back({s.field(0).asString(), s.field(1).asString(), s.field(2).asString(),
                                      s.field(3).asString()});
        } catch (const std::exception&) {
        }
    }
    // With no parent code, the second list offers just its blank entry when the two are linked,
    // and everything otherwise.
    riempiClassificazione(0, QString());
    riempiClassificazione(1, QString());
}

// Each entry carries two values: the description as its data, which is what INTRIO stores, and the
// code one role further, which is what the link between the lists compares. Entry 0 is blank and
// means no classification, so a real choice has an index above 0.
void TIntRioForm::riempiClassificazione(int n, const QString& codicePadre)
{
    TCampiIntRio* c = FrameIntRioEdit2_1->Campi;
    QComboBox* combo = n == 0 ? c->ComboClassificazione1 : c->ComboClassificazione2;
    // Clearing and refilling would otherwise send index changes and run classificazioneScelta in
    // the middle of the rebuild.
    const QSignalBlocker blocco(combo);
    combo->clear();
    combo->addItem(QString(), QString());
    const bool filtra = n == 1 && collegaClass1_;
    for (const TVoceClass& v : classi_[n]) {
        if (filtra && (codicePadre.isEmpty() || v.collegamento != codicePadre)) continue;
        // The description is padded to ten characters to align the second part: "AB" becomes "AB",
        // eight spaces, then " - ". A longer description is not cut.
        combo->addItem(v.descrizione.leftJustified(10, QLatin1Char(' ')) + QStringLiteral(" - ") + v.descrizione1,
                       v.descrizione);
        combo->setItemData(combo->count() - 1, v.codice, Qt::UserRole + 1);
    }
}

// Applies only when the lists are linked. A choice in the first narrows the second to its
// children; a choice in the second locks the first, because changing the parent would empty the
// list the choice came from. Setting the second back to blank unlocks it.
void TIntRioForm::classificazioneScelta(int n)
{
    TCampiIntRio* c = FrameIntRioEdit2_1->Campi;
    if (!collegaClass1_) return;
    if (n == 0) {
        riempiClassificazione(1, c->ComboClassificazione1->currentData(Qt::UserRole + 1).toString());
    } else {
        const bool scelta = c->ComboClassificazione2->currentIndex() > 0;
        c->ComboClassificazione1->setEnabled(!scelta);
        c->ButtonClassificazione1->setEnabled(!scelta);
    }
}

void TIntRioForm::cercaClassificazione(int n)
{
    TCampiIntRio* c = FrameIntRioEdit2_1->Campi;
    QComboBox* combo = n == 0 ? c->ComboClassificazione1 : c->ComboClassificazione2;
    // The first combo is disabled while a linked second choice holds it, and the search must
    // respect that lock too.
    if (!combo->isEnabled()) return;
    combo->setFocus();
    const bool collegata = n == 1 && collegaClass1_;
    // When linked, the search window gets the code of the first classification as well, so it can
    // apply the same limit as the combo.
    TRClassForm picker(this, DataModule(), QStringLiteral("CLASSIFICAZIONE%1").arg(n + 1),
                       collegata ? c->ComboClassificazione1->currentData(Qt::UserRole + 1).toString() : QString(),
                       collegata);
    if (picker.showModal() != plat::mrOk) return;
    const int i = combo->findData(picker.QueryClass.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
    // A description that isn't in the combo gives -1, which becomes the blank entry. A new index
    // reaches classificazioneScelta through the signal, just as a choice by hand does.
    combo->setCurrentIndex(i > 0 ? i : 0);
}

// Refreshes the list page from the current inquiry and blanks it when there is none. The
// classifications are stored by description, so the second description is looked up in the loaded
// lists; a value no longer found there is shown alone.
void TIntRioForm::mostraInchiesta()
{
    TCampiIntRio* c = FrameIntRioEdit1_1->Campi;
    plat::Dataset* ds = &QueryLista;
    c->EditCodice->setText(testoCampo(ds, QStringLiteral("CODICE")));
    c->EditTitolo->setText(testoCampo(ds, QStringLiteral("TITOLO")));
    for (int n = 0; n < 2; ++n) {
        const QString v = testoCampo(ds, QStringLiteral("CLASSIFICAZIONE%1").arg(n + 1));
        QString d1;
        for (const TVoceClass& voce : classi_[n])
            if (voce.descrizione == v) d1 = voce.descrizione1;
        (n == 0 ? c->EditClassificazione1 : c->EditClassificazione2)->setText(v.isEmpty() ? QString() : v + QStringLiteral(" ") + d1);
    }
    c->EditFornitore->setText(testoCampo(ds, QStringLiteral("FORNITOREPRINCIPALE")));
    auto scegli = [](QComboBox* combo, const QString& v) {
        // These combos are not editable and can only show an entry of their list. A stored "18" or
        // an empty value gives -1 and leaves the combo blank, so the previous inquiry's number
        // doesn't linger.
        const int i = combo->findText(v);
        if (i >= 0) combo->setCurrentIndex(i);
        else combo->setCurrentIndex(-1);
    };
    scegli(c->ComboMesiMonitoraggio, testoCampo(ds, QStringLiteral("MESIMONITORAGGIOQVENDUTA")));
    scegli(c->ComboMesiAutonomia, testoCampo(ds, QStringLiteral("MESIAUTONOMIACONRIORDINO")));
    scegli(c->ComboLivello, testoCampo(ds, QStringLiteral("LIVELLO")));
    for (int i = 0; i < 4; ++i)
        c->CheckMostraPrForn[i]->setChecked(
            testoCampo(ds, i == 0 ? QStringLiteral("MOSTRAPRFORN") : QStringLiteral("MOSTRAPRFORN%1").arg(i)) ==
            QLatin1String("1"));
    // Called explicitly because the text signal isn't sent when two inquiries have the same
    // months, while the period also depends on today's date.
    c->AggiornaPeriodi();
    if (esteso_) c->MostraTipi(ds, true);
}

// ---- inquiries on the register pattern

bool TIntRioForm::ChiediNuovoCodice(QString& codice)
{
    Griglia->AnnullaRicerca();
    // The number is drawn as soon as an insertion is asked for, and nothing here gives it back if
    // the user then cancels, so the codes can have gaps. A negative result is taken as a failure
    // and stops the insertion.
    const qint64 n = IncrementaGeneratore(Contesto()->IBDatabase1, QStringLiteral("CODICEINTRIOCOUNTER"), 1);
    if (n < 0) {
        Errore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"));
        return false;
    }
    codice = QString::number(n);
    return true;
}

void TIntRioForm::SettaPerInserimento(const QString& codice)
{
    TCampiIntRio* c = FrameIntRioEdit2_1->Campi;
    c->EditCodice->setText(codice);
    c->EditTitolo->clear();
    c->EditFornitore->clear();
    c->ComboClassificazione1->setCurrentIndex(0);
    // Needed besides the line above: if the first combo was already at 0, no signal is sent and
    // the second would keep the children of an earlier parent.
    riempiClassificazione(1, QString());
    c->ComboClassificazione2->setCurrentIndex(0);
    // An inquiry edited before may have left the first classification locked by its second one.
    for (QWidget* w : {static_cast<QWidget*>(c->ComboClassificazione1), static_cast<QWidget*>(c->ButtonClassificazione1)})
        w->setEnabled(true);
    // Index 0 stands for one month, so a new inquiry starts from 1, whereas an existing one with
    // no stored value is opened with 2.
    c->ComboMesiMonitoraggio->setCurrentIndex(0);
    c->ComboMesiAutonomia->setCurrentIndex(0);
    c->ComboLivello->setCurrentIndex(0);
    c->AggiornaPeriodi();
    if (esteso_) {
        // A new inquiry analyses the articles sold between two dates: chosen
        // afresh (yesterday's dates) when the frame showed another kind.
        c->EditDataIniziale->clear();
        // Both dates are emptied before the kind is chosen, because SceltaAnalisi proposes
        // yesterday only when it finds both empty. If kind 1 was already selected, they stay empty
        // for the user to fill in.
        c->EditDataFinale->clear();
        if (c->TipoAnalisi() != 1) c->SceltaAnalisi(1);
        else c->PannelloDate->show();
    }
    c->EditTitolo->setFocus();
}

void TIntRioForm::SettaPerEditazione()
{
    TCampiIntRio* c = FrameIntRioEdit2_1->Campi;
    plat::Dataset* ds = &QueryLista;
    c->EditCodice->setText(testoCampo(ds, QStringLiteral("CODICE")));
    c->EditTitolo->setText(testoCampo(ds, QStringLiteral("TITOLO")));
    for (QWidget* w : {static_cast<QWidget*>(c->ComboClassificazione1), static_cast<QWidget*>(c->ButtonClassificazione1)})
        w->setEnabled(true);
    for (QComboBox* combo : {c->ComboClassificazione1, c->ComboClassificazione2}) {
        const QString v =
            testoCampo(ds, combo == c->ComboClassificazione1 ? QStringLiteral("CLASSIFICAZIONE1") : QStringLiteral("CLASSIFICAZIONE2"));
        const int i = combo->findData(v);
        // A description that is no longer in the list selects the blank entry. The explicit call
        // below is needed because an unchanged index sends no signal, and the second list could
        // then belong to the parent of another inquiry.
        combo->setCurrentIndex(i >= 0 ? i : 0);
        // The second list follows the first (when linked) before it is set.
        if (combo == c->ComboClassificazione1) classificazioneScelta(0);
    }
    // Locks the first classification if the second has a value, also when its index didn't change
    // and so sent no signal.
    classificazioneScelta(1);
    c->EditFornitore->setText(testoCampo(ds, QStringLiteral("FORNITOREPRINCIPALE")));
    auto mese = [&](QComboBox* combo, const char* colonna, const QString& vuoto) {
        QString v = testoCampo(ds, QString::fromLatin1(colonna));
        if (v.isEmpty()) v = vuoto;
        // The month combos are editable and take any stored text. The level combo isn't, so there
        // only an entry from 0 to 3 can be selected.
        combo->setCurrentText(v);
    };
    mese(c->ComboMesiMonitoraggio, "MESIMONITORAGGIOQVENDUTA", QStringLiteral("2"));
    mese(c->ComboMesiAutonomia, "MESIAUTONOMIACONRIORDINO", QStringLiteral("2"));
    mese(c->ComboLivello, "LIVELLO", QStringLiteral("0"));
    for (int i = 0; i < 4; ++i)
        c->CheckMostraPrForn[i]->setChecked(
            testoCampo(ds, i == 0 ? QStringLiteral("MOSTRAPRFORN") : QStringLiteral("MOSTRAPRFORN%1").arg(i)) ==
            QLatin1String("1"));
    c->AggiornaPeriodi();
    if (esteso_) c->MostraTipi(ds, false);
    c->EditTitolo->setFocus();
}

// Checks the edit page and writes one row of INTRIO. At the first refused value it warns and
// answers false without having written anything. The extended and the plain inquiry store
// different columns, and each path names only its own, so the columns of the other kind are not
// part of its statement.
bool TIntRioForm::Memorizza(const QString& codice, int modo)
{
    TCampiIntRio* c = FrameIntRioEdit2_1->Campi;
    // A month count or level typed that is not a whole number of its range.
    auto numero = [&](QComboBox* combo, int minimo, int massimo, int vuoto, const QString& etichetta,
                      QVariant& valore) {
        // A blank field is accepted and takes the default `vuoto`, while a wrong one is refused:
        // for the months "" is stored as 2, and "13", "0" or "2.5" brings the warning. The focus
        // goes to the combo concerned.
        const QString t = combo->currentText().trimmed();
        if (t.isEmpty()) {
            valore = vuoto;
            return true;
        }
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok || n < minimo || n > massimo) {
            Avviso(QStringLiteral("Attenzione: il valore di %1 deve essere un numero intero da %2 a %3")
                       .arg(etichetta)
                       .arg(minimo)
                       .arg(massimo));
            combo->setFocus();
            return false;
        }
        valore = n;
        return true;
    };
    if (esteso_) {
        // Both dates for kinds 1 and 2; any date typed valid and in order,
        // the hidden ones too.
        const int tipo = c->TipoAnalisi();
        const QString t1 = c->EditDataIniziale->text().trimmed(), t2 = c->EditDataFinale->text().trimmed();
        if (tipo > 0 && (t1.isEmpty() || t2.isEmpty())) {
            Avviso(QStringLiteral("Attenzione: specificare un range date"));
            return false;
        }
        // An empty or malformed text gives an invalid date, so the tests below look at the text as
        // well, to tell a date left out from one typed wrongly. An impossible day such as
        // 31/02/2024 is invalid too.
        const QDate d1 = QDate::fromString(t1, QStringLiteral("dd/MM/yyyy"));
        const QDate d2 = QDate::fromString(t2, QStringLiteral("dd/MM/yyyy"));
        if (!t1.isEmpty() && !d1.isValid()) {
            Avviso(QStringLiteral("Specificare una data iniziale valida"));
            return false;
        }
        if (!t2.isEmpty() && !d2.isValid()) {
            Avviso(QStringLiteral("Specificare una data finale valida"));
            return false;
        }
        // Equal dates pass and mean a single day. The order is checked only when both dates are
        // there, which for kind 0 isn't required.
        if (d1.isValid() && d2.isValid() && d1 > d2) {
            Avviso(QStringLiteral("Attenzione: impostare una data finale che non sia antecedente alla data iniziale"));
            return false;
        }
        // For kinds 1 and 2 both dates are known to be valid by now. For kind 0 they are stored as
        // NULL even if the hidden fields hold text. The classifications come from the combo's
        // data, the plain description, and not from the padded text on display.
        const ParametriSql valori{
            {QStringLiteral("TITOLO"), TestoONull(c->EditTitolo->text())},
            {QStringLiteral("CLASSIFICAZIONE1"), TestoONull(c->ComboClassificazione1->currentData().toString())},
            {QStringLiteral("CLASSIFICAZIONE2"), TestoONull(c->ComboClassificazione2->currentData().toString())},
            {QStringLiteral("FORNITOREPRINCIPALE"), TestoONull(c->EditFornitore->text().trimmed())},
            {QStringLiteral("TIPOANALISI"), tipo},
            {QStringLiteral("TIPOANALISIDATAINIZIALE"), tipo > 0 ? QVariant(d1) : QVariant()},
            {QStringLiteral("TIPOANALISIDATAFINALE"), tipo > 0 ? QVariant(d2) : QVariant()},
            {QStringLiteral("TIPOESPOSIZIONE"), c->RadioEsposizione[1]->isChecked() ? 1 : 0},
            {QStringLiteral("TIPOVISUALIZZAZIONE"), c->RadioVisualizzazione[1]->isChecked() ? 1 : 0},
        };
        // The column list is taken from the values themselves, so the statement and its parameters
        // can't drift apart when a column is added.
        QStringList colonne;
        for (const auto& [col, _] : valori) colonne << col;
        return MemorizzaRiga(Contesto()->IBDatabase1, Contesto()->IBTransaction1, Tabella,
                             TestoAggiornamento(Tabella, colonne, {QStringLiteral("CODICE")}), valori, ValoreChiave(codice),
                             modo, &Colonne, &Transazione2);
    }
    QVariant mon, aut, liv;
    // The checks stop at the first refusal, so the user gets one warning at a time.
    if (!numero(c->ComboMesiMonitoraggio, 1, 12, 2, QStringLiteral("Mesi monitoraggio Q Venduta"), mon)) return false;
    if (!numero(c->ComboMesiAutonomia, 1, 12, 2, QStringLiteral("Mesi autonomia con riordino"), aut)) return false;
    if (!numero(c->ComboLivello, 0, 3, 0, QStringLiteral("Livello"), liv)) return false;
    auto interruttore = [&](int i) { return c->CheckMostraPrForn[i]->isChecked() ? 1 : 0; };
    const ParametriSql valori{
        {QStringLiteral("TITOLO"), TestoONull(c->EditTitolo->text())},
        {QStringLiteral("CLASSIFICAZIONE1"), TestoONull(c->ComboClassificazione1->currentData().toString())},
        {QStringLiteral("CLASSIFICAZIONE2"), TestoONull(c->ComboClassificazione2->currentData().toString())},
        {QStringLiteral("MESIMONITORAGGIOQVENDUTA"), mon},
        {QStringLiteral("MESIAUTONOMIACONRIORDINO"), aut},
        {QStringLiteral("LIVELLO"), liv},
        {QStringLiteral("MOSTRAPRFORN"), interruttore(0)},
        {QStringLiteral("MOSTRAPRFORN1"), interruttore(1)},
        {QStringLiteral("MOSTRAPRFORN2"), interruttore(2)},
        {QStringLiteral("MOSTRAPRFORN3"), interruttore(3)},
        {QStringLiteral("FORNITOREPRINCIPALE"), TestoONull(c->EditFornitore->text().trimmed())},
    };
    QStringList colonne;
    for (const auto& [col, _] : valori) colonne << col;
    const QString sql = TestoAggiornamento(Tabella, colonne, {QStringLiteral("CODICE")});
    return MemorizzaRiga(Contesto()->IBDatabase1, Contesto()->IBTransaction1, Tabella, sql, valori,
                         ValoreChiave(codice), modo, &Colonne, &Transazione2);
}

bool TIntRioForm::canClose()
{
    // Mode 2 means a proposal is open on the edit page. Closing now would lose what was typed, so
    // the user has to store or cancel first; otherwise the register decides.
    if (ModoRiordino == 2) {
        Avviso(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));
        return false;
    }
    return TFinestraRegistro::canClose();
}

void TIntRioForm::onClose(plat::CloseAction& action)
{
    // Saved here while the list is still open, since the destructor closes it without the
    // beforeClose hook. If the list was closed earlier, that hook has already saved the layout.
    if (QueryRiordino.active()) GridRiordino->SalvaAspettoGriglia();
    TFinestraRegistro::onClose(action);
}

// ---- calculation and help

void TIntRioForm::AiutoClick() { Informazione(TestoAiutoRiordino()); }

// Takes the inquiry from the saved row and not from the fields on screen, calculates it and opens
// the result page that fits. If the calculation answers false, the window stays on the inquiries.
void TIntRioForm::CalcolaClick()
{
    if (!ModificaConsentita()) return;
    TTabXForm* ctx = Contesto();
    const QString fornitore = testoCampo(&QueryLista, QStringLiteral("FORNITOREPRINCIPALE"));
    // Kept until the next calculation, because CreaOrdClick needs the supplier of the inquiry the
    // proposals came from. On an empty list testoCampo gives an empty code, which clears the
    // previous one.
    FornitorePreselezionato = fornitore;
    FrameRiordinoEdit1_1->LabelPreselezionato->setText(QStringLiteral("Fornitore preselezionato: ") + ragSoc(fornitore));
    if (ListaVuota()) {
        Avviso(kTabellaVuota);
        return;
    }
    // Remembered before the list is closed, because the current row is lost with it.
    const QVariant codice = ChiaveCorrente();
    TInchiestaRiordino inchiesta;
    bool trovata = false;
    try {
        QueryLista.close();
        // A new transaction lets the reopened list see what other users have committed since. The
        // inquiry is then found again by its key; if it was deleted in the meantime, the user is
        // told and no calculation starts.
        ctx->IBTransaction1.restart();
        QueryLista.open();
        trovata = QueryLista.locate(QStringLiteral("CODICE"), codice) &&
                  LeggiInchiestaRiordino(ctx->IBDatabase1, ctx->IBTransaction1, codice.toString(), inchiesta);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
        return;
    }
    if (!trovata) {
        Avviso(kCancellato);
        return;
    }
    FrameRiordinoEdit1_1->LabelMesiAnalizzati->setText(QStringLiteral("Mesi analizzati per trend X=") +
                                                       QString::number(inchiesta.MesiAutonomia));
    // "1" chooses the criterion with code mapping and supplier prices.
    TCalcoloRiordino calcolo(*DM(), this);
    // Has to be set before a result page opens: both the beforeOpen hook and apriFornArt read it
    // to decide whether proposals of 0 are left out.
    EsposizioneCalcolata = inchiesta.TipoEsposizione;
    if (esteso_) {
        if (!calcolo.CalcolaEsteso(inchiesta)) return;
        // Display kind 1 shows one row per supplier on the third page; any other value goes on to
        // the article list.
        if (inchiesta.TipoVisualizzazione == 1) {
            Pagine->setCurrentIndex(2);
            apriFornArt();
            return;
        }
    } else {
        const bool vorna = DM()->ValoreTabX(QStringLiteral("RiordinoCriterio"), false) == QLatin1String("1");
        if (!(vorna ? calcolo.CalcolaVORNA(inchiesta) : calcolo.Calcola(inchiesta))) return;
    }
    Pagine->setCurrentIndex(1);
    ApriRiordino();
}

// Groups the proposals by supplier: three rows for one code give a single row with TOTART 3. The
// left join keeps proposals whose supplier isn't in FORNITO, with an empty name. The exposure
// filter must stay the same as in the beforeOpen hook of the article list, or the two pages would
// count different rows.
void TIntRioForm::apriFornArt()
{
    const QString sql = QStringLiteral("SELECT RIORDIN.CODICEFORNITORE, FORNITO.RAGSOC, COUNT(*) AS TOTART FROM RIORDIN "
                                       "LEFT JOIN FORNITO ON (RIORDIN.CODICEFORNITORE = FORNITO.CODICE)") +
                        (EsposizioneCalcolata == 1 ? QStringLiteral(" WHERE (RIORDIN.PROPOSTARIORDINO > 0)") : QString()) +
                        QStringLiteral(" GROUP BY RIORDIN.CODICEFORNITORE, FORNITO.RAGSOC");
    try {
        QueryFornArt.close();
        QueryFornArt.setSql(sql);
        GridFornArt->SQLIniziale = QStringList{sql};
        QueryFornArt.open();
        // Fills the frame also when the result is empty, in which case its fields are blanked.
        FrameIntRioEFornArt1->Mostra(&QueryFornArt);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
}

void TIntRioForm::FornArtChiudiClick()
{
    // The query is closed before LiberaTabRiordin is called, so this window no longer reads
    // RIORDIN at that moment. A read-only profile skips that call and just goes back to the first
    // page.
    QueryFornArt.close();
    if (!SolaLetturaProfilo()) {
        TCalcoloRiordino calcolo(*DM(), nullptr);
        calcolo.LiberaTabRiordin();
    }
    Pagine->setCurrentIndex(0);
}

// ---- proposals

void TIntRioForm::CreaOrdClick()
{
    if (!ModificaConsentita()) return;
    TOpzioniOrdiniRiordino opzioni;
    if (esteso_) {
        // The extended form hides the choice between main and preselected supplier, so its options
        // are fixed and the radio buttons are not read.
        opzioni = TOpzioniOrdiniRiordino::Estese();
    } else {
        opzioni.Preselezionato = FrameRiordinoEdit1_1->RadioFornitorePreselezionato->isChecked();
        opzioni.FornitorePreselezionato = FornitorePreselezionato;
    }
    TOrdiniRiordino(*DM(), this).Crea(opzioni);
}

// Opens the list the first time and reloads it after a change. With a code it returns to that row;
// an empty extension is left out of the search because the column is NULL there, and a comparison
// with an empty text may not match it. Without a code the list stays where the opening puts it.
void TIntRioForm::ApriRiordino(const QString& codice, const QString& estensione)
{
    try {
        QueryRiordino.close();
        QueryRiordino.open();
        if (!codice.isEmpty()) {
            if (estensione.isEmpty())
                QueryRiordino.locate(QStringLiteral("CODICE"), codice);
            else
                QueryRiordino.locate(QStringList{QStringLiteral("CODICE"), QStringLiteral("ESTENSIONECODICE")},
                                     QVariantList{codice, estensione});
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), QString::fromUtf8(e.what())));
    }
    // Runs after a failed opening too, so the frame doesn't keep showing an old row, and the
    // window is back in view mode either way.
    FrameRiordinoEdit1_1->Mostra(&QueryRiordino);
    settaRiordino(0);
}

// Mode 0 shows the list and mode 2 edits one proposal. The two frames are enabled in turn, so only
// the buttons of the visible one react.
void TIntRioForm::settaRiordino(int modo)
{
    ModoRiordino = modo;
    NoteBookRiordino->setCurrentIndex(modo == 0 ? 0 : 1);
    FrameRiordinoEdit1_1->AbilitaControlli(modo == 0);
    FrameRiordinoEdit2_1->AbilitaControlli(modo != 0);
    // The grid is locked during editing, so the current row can't move away from the proposal on
    // the edit page.
    GridRiordino->setEnabled(modo == 0);
    // AbilitaControlli has just enabled all the buttons of the list, so the limits of a read-only
    // profile must be applied again after it.
    if (SolaLetturaProfilo())
        for (QPushButton* b : {FrameRiordinoEdit1_1->ButtonEdit, FrameRiordinoEdit1_1->ButtonElimina}) b->setEnabled(false);
}

void TIntRioForm::RiordinoEditClick()
{
    if (!ModificaConsentita()) return;
    if (!QueryRiordino.active() || QueryRiordino.isEmpty()) {
        Informazione(kTabellaVuota);
        return;
    }
    // The key is kept apart from the list: RiordinoMemorizzaClick uses it both for its condition
    // and to return to the row after the reload.
    CodiceRiordino = testoCampo(&QueryRiordino, QStringLiteral("CODICE"));
    EstensioneRiordino = testoCampo(&QueryRiordino, QStringLiteral("ESTENSIONECODICE"));
    FrameRiordinoEdit2_1->Mostra(&QueryRiordino);
    settaRiordino(2);
    FrameRiordinoEdit2_1->EditProposta->setFocus();
    FrameRiordinoEdit2_1->EditProposta->selectAll();
}

void TIntRioForm::RiordinoEliminaClick()
{
    if (!ModificaConsentita()) return;
    if (!QueryRiordino.active() || QueryRiordino.isEmpty()) {
        Avviso(kTabellaVuota);
        return;
    }
    // The default answer is No, so confirming by habit deletes nothing.
    if (!Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No)) return;
    const QString codice = testoCampo(&QueryRiordino, QStringLiteral("CODICE"));
    const QString estensione = testoCampo(&QueryRiordino, QStringLiteral("ESTENSIONECODICE"));
    // Taken before the deletion, because the reload in ApriRiordino loses the position.
    const int riga = QueryRiordino.recNo();
    TTabXForm* ctx = Contesto();
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        ParametriSql p;
        const QString dove = condizioneProposta(estensione, p, codice);
        ambito.Esegui(QStringLiteral("DELETE FROM RIORDIN") + dove, p);
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato"), e.testo()));
        return;
    }
    ApriRiordino();
    if (riga > 0 && !QueryRiordino.isEmpty()) {
        QueryRiordino.fetchAll();
        // Goes back to the old position, or to the last row when that position no longer exists:
        // with `riga` 5 and four rows left, it moves to 3. All rows are fetched first so that the
        // count can cover the whole list.
        QueryRiordino.moveTo(std::min(riga, QueryRiordino.recordCount() - 1));
    }
}

void TIntRioForm::RiordinoChiudiClick()
{
    // The beforeClose hook saves the grid layout during this call, before LiberaTabRiordin is
    // reached.
    QueryRiordino.close();
    if (!SolaLetturaProfilo()) {
        TCalcoloRiordino calcolo(*DM(), nullptr);
        calcolo.LiberaTabRiordin();
    }
    Pagine->setCurrentIndex(0);
}

void TIntRioForm::RiordinoMemorizzaClick()
{
    if (!ModificaConsentita()) return;
    TFrameRiordinoEdit1* f = FrameRiordinoEdit2_1;
    bool ok = false;
    const QString testo = f->EditProposta->text().trimmed();
    // Only a whole number passes: an empty field or "12,5" is refused, while 0 and negative
    // numbers are accepted.
    const qint64 proposta = testo.toLongLong(&ok);
    if (!ok) {
        Avviso(QStringLiteral("Attenzione: è necessario specificare un valore numerico per Proposta riordino (PR)"));
        f->EditProposta->setFocus();
        return;
    }
    TTabXForm* ctx = Contesto();
    const QString fornitore = f->EditFornitore->text().trimmed();
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        // The block is stored as the text "1" or "0", since Mostra and ColoreRiga compare it with
        // "1".
        ParametriSql p{{"PR", proposta},
                       {"BLOCCATO", f->CheckBlocco->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
                       {"FORNITORE", TestoONull(fornitore)}};
        // Uses the key stored when editing began, and must run before the statement because it
        // adds its parameters to `p`.
        const QString dove = condizioneProposta(EstensioneRiordino, p, CodiceRiordino);
        const qint64 n = ambito.Esegui(
            QStringLiteral("UPDATE RIORDIN SET PROPOSTARIORDINO = :PR, BLOCCATO = :BLOCCATO, CODICEFORNITORE = :FORNITORE") +
                dove,
            p);
        // No row updated means the proposal is gone from RIORDIN. The method returns before
        // Conferma, and the edit page stays open with the typed values, as it does after a write
        // error.
        if (n == 0) {
            Errore(TestoErrore(QStringLiteral("Errore interno: impossibile memorizzare le modifiche"), kCancellato));
            return;
        }
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno: impossibile memorizzare le modifiche"), e.testo()));
        return;
    }
    // Reloads the list, returns to the stored proposal and ends the editing, since ApriRiordino
    // sets mode 0.
    ApriRiordino(CodiceRiordino, EstensioneRiordino);
}

// Nothing has to be restored: the typed values live only in the edit frame, which is filled again
// from the row at the next edit.
void TIntRioForm::RiordinoAnnullaClick() { settaRiordino(0); }

} // namespace warf
