/*
 * Builds the page on which one customer or supplier record is typed, fills it from the list or for
 * a new record, and turns it back into a list of column values. The register chosen at
 * construction decides which controls show, which table is queried and which columns come out.
 * Once the database context is in place, Inizializza has to run before a record is loaded, because
 * it reads the lists that the loading methods select from. Loading sets texts, each change of a
 * code restarts a delay timer, and the timer looks up the description beside it. Memorizza only
 * checks and collects: it writes nothing to the archive. AbilitaControlli sets the editing state
 * on which the checks made when a field is left depend.
 */
#include "parties/pages/ClientiPagina1Edit2.h"

#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/entry/ModuloContabile.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/Registro.h"
#include "framework/ui/script/FormaXFScript.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/CodiciFiscali.h"
#include "framework/util/Orologio.h"
#include "parties/data/RegoleArchivio.h"
#include "parties/dm/DMCliForF.h"
#include "parties/iban/IbanForm.h"
#include "parties/pages/InsSDIForm.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "parties/ritenute/DaRitAccForm.h"

namespace warf {

namespace {

// Look-ups by a single :CODICE parameter. kSqlRagSoc serves both the invoice holder and the other
// party, whose codes are codes of CLIENTI.
const char* const kSqlNatGiu = "SELECT DESCRIZIONE FROM NATGIU WHERE CODICE = :CODICE";
const char* const kSqlRagSoc = "SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE";
const char* const kSqlBanca = "SELECT DESCRIZIONE FROM BANCHE WHERE CODICE = :CODICE";

// A length of 0 sets no limit and leaves Qt's default of 32767. The layout code in the constructor
// tests for that value to tell inputs without a stored width from the others.
QLineEdit* edit(QWidget* p, int lunghezza)
{
    auto* e = new QLineEdit(p);
    if (lunghezza > 0) e->setMaxLength(lunghezza);
    return e;
}

// Makes a control display-only. The read-only switch exists for the two text types alone; any
// other widget gets just the colour and loses the focus, so neither Tab nor a click stops on it.
void solaLettura(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(true);
    ColoreSolaLettura(w);
    w->setFocusPolicy(Qt::NoFocus);
}

// Locks or unlocks an input and shows which by its background. Unlocking takes the colour from the
// style's standard palette, not from the input's own, because an earlier lock has already
// overwritten that one with the window colour.
void coloreFinestra(QLineEdit* e, bool leggibile)
{
    e->setReadOnly(!leggibile);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, leggibile ? e->style()->standardPalette().color(QPalette::Base)
                                         : p.color(QPalette::Window));
    e->setPalette(p);
}

// Accepts whole numbers only: "12" passes, while "12.5" and an empty text fail in toLongLong. The
// limit leaves thirteen digits before the decimals, so 9999999999999 passes and 10000000000000
// does not.
bool intero(const QString& t)
{
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok && std::llabs(v) < 10000000000000LL;  // what a DECIMAL(15,2) holds
}

// A missing dataset, a column the query does not have and a NULL all give an empty text, so the
// page can be loaded from a query that lacks some of its columns.
QString testoCampo(plat::Dataset* ds, const char* nome)
{
    plat::Field* f = ds ? ds->findField(QLatin1String(nome)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

} // namespace

// Lays the page out on eight grid columns, four pairs of caption and input. Most controls are
// created for both registers and those a supplier lacks are hidden at the end, so the shared code
// can use their pointers without asking which register it serves. Names, timers and event filters
// are attached after every control exists.
TFrameClientiPagina1Edit2::TFrameClientiPagina1Edit2(QWidget* parent, TTipoAnagrafica tipo)
    : plat::Frame(parent), Tipo(tipo)
{
    const bool fornitori = Fornitori();
    setObjectName(fornitori ? QStringLiteral("FrameFornitoPagina1Edit2") : QStringLiteral("FrameClientiPagina1Edit2"));
    auto* g = new QGridLayout(this);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    // The four input columns share the width, so that no input is squeezed
    // below what it holds.
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);
    // The layout cursor. metti and a_capo move it; a widget added straight to the grid does not,
    // and the code must then advance it by hand.
    int riga = 0, col = 0;
    // Puts a caption and its input at the cursor and moves on by 1 + span columns. Passing a
    // button pointer makes the caption a button and returns it there; otherwise focus chooses
    // between EtichettaPulsante and a plain label.
    auto metti = [&](const QString& didascalia, QWidget* w, int span = 1, QPushButton** pulsante = nullptr,
                     bool focus = true) {
        QWidget* c;
        if (pulsante) {
            *pulsante = new QPushButton(didascalia, this);
            c = *pulsante;
        } else if (focus) {
            c = EtichettaPulsante(didascalia, w, this);
        } else {
            c = new QLabel(didascalia, this);
        }
        // An input shows its whole value: as wide as the column it is
        // stored in holds, up to what the grid columns it spans can give.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->maxLength() < 32767)
            LarghezzaPerCaratteri(e, e->maxLength(), std::min(32, 14 * span));
        g->addWidget(c, riga, col);
        g->addWidget(w, riga, col + 1, 1, span);
        // On the row of the surname, two inputs of span 2 bring col from 0 to 3 and then 6; the
        // combo that follows brings it to 8, which wraps to column 0 of the next row.
        col += 1 + span;
        if (col >= 8) {
            col = 0;
            ++riga;
        }
    };
    // Does nothing at column 0: metti has then already wrapped a full row, and a second step would
    // leave a blank one.
    auto a_capo = [&] {
        if (col) {
            col = 0;
            ++riga;
        }
    };
    EditCodice = edit(this, 0);
    QFont grassetto = EditCodice->font();
    grassetto.setBold(true);
    EditCodice->setFont(grassetto);
    metti(QStringLiteral("Codice"), EditCodice, 1, nullptr, false);
    EditDataCreazione = edit(this, 0);
    metti(QStringLiteral("Creazione"), EditDataCreazione, 1, nullptr, false);
    StaticOpCreazione = new QLabel(this);
    g->addWidget(StaticOpCreazione, riga, col, 1, 2);
    col += 2;
    a_capo();
    EditDataUltimoAgg = edit(this, 0);
    metti(QStringLiteral("Ultimo agg."), EditDataUltimoAgg, 1, nullptr, false);
    StaticOpUltimoAgg = new QLabel(this);
    g->addWidget(StaticOpUltimoAgg, riga, col, 1, 2);
    a_capo();
    MemoRagSoc = new QPlainTextEdit(this);
    MemoRagSoc->setFixedHeight(40);
    metti(QStringLiteral("Rag.Soc."), MemoRagSoc, 5);
    a_capo();
    EditNaturaGiuridica = edit(this, 6);
    metti(QStringLiteral("Nat.&Giur."), EditNaturaGiuridica, 1, &ButtonNaturaGiuridica);
    StaticNaturaGiuridica = new QLabel(this);
    g->addWidget(StaticNaturaGiuridica, riga, col, 1, 4);
    a_capo();
    EditCognome = edit(this, 64);
    metti(QStringLiteral("Cognome"), EditCognome, 2);
    EditNome = edit(this, 64);
    metti(QStringLiteral("Nome"), EditNome, 2);
    ComboTipoPersonaRitAcc = new QComboBox(this);
    // The two lists run in parallel, code and description. The empty first entry stands for no
    // choice, which Memorizza turns into a null value.
    TipiPersonaRitAcc.RiempiElenco(ComboTipoPersonaRitAcc, {QString(), QStringLiteral("RT01"), QStringLiteral("RT02")},
                                   {QString(), QStringLiteral("Persona fisica"), QStringLiteral("Persona giuridica")});
    metti(QStringLiteral("Tipo persona rit.acc."), ComboTipoPersonaRitAcc);
    EditDescrizioneSintetica = edit(this, 20);
    metti(QStringLiteral("&Desc.Sint."), EditDescrizioneSintetica, 1, &ButtonDescSint);
    a_capo();
    EditPiEstera = edit(this, 30);
    metti(QStringLiteral("P.I.Est"), EditPiEstera);
    EditPi = edit(this, 11);
    metti(QStringLiteral("P.I."), EditPi);
    EditCf = edit(this, 16);
    metti(QStringLiteral("C.F."), EditCf);
    EditUKRegNum = edit(this, 8);
    metti(QStringLiteral("UK Reg.Num"), EditUKRegNum, 1, nullptr, false);
    // The four pairs before this one filled all eight columns, so the cursor is already on a new
    // row. The address and the street number take 4 + 2 columns and do need the a_capo after them.
    EditIndirizzo = edit(this, 64);
    metti(QStringLiteral("Indirizzo"), EditIndirizzo, 3);
    EditCivico = edit(this, 4);
    metti(QStringLiteral("Civico"), EditCivico, 1, nullptr, false);
    a_capo();
    EditCap = edit(this, 10);
    metti(QStringLiteral("CAP"), EditCap);
    EditCitta = edit(this, 64);
    metti(QStringLiteral("Città"), EditCitta);
    EditProvincia = edit(this, 2);
    metti(QStringLiteral("Prov."), EditProvincia);
    EditCodicePaese = edit(this, 4);
    metti(QStringLiteral("Sigla"), EditCodicePaese);
    ComboTipo = new QComboBox(this);
    TipiPaese.RiempiElenco(ComboTipo, {QString(), QStringLiteral("C"), QStringLiteral("E")});
    metti(QStringLiteral("Tipo"), ComboTipo);
    EditNazione = edit(this, 32);
    metti(QStringLiteral("Nazione"), EditNazione);
    EditTelefono = edit(this, 16);
    metti(fornitori ? QStringLiteral("Telefono1") : QStringLiteral("Telefono 1"), EditTelefono);
    EditTelefono2 = edit(this, 16);
    metti(fornitori ? QStringLiteral("Telefono2") : QStringLiteral("Telefono 2"), EditTelefono2);
    EditFax = edit(this, 16);
    metti(QStringLiteral("FAX"), EditFax);
    // The limit differs by register, and as nothing shortens the text later, it also bounds what
    // Memorizza hands over for EMAIL.
    EditEmail = edit(this, fornitori ? 50 : 200);
    metti(QStringLiteral("E-Mail"), EditEmail, 3);
    a_capo();
    EditConto = edit(this, 11);
    metti(QStringLiteral("C&onto"), EditConto, 1, &ButtonConto);
    ButtonConto->setObjectName(QStringLiteral("ButtonConto"));
    StaticConto = new QLabel(this);
    g->addWidget(StaticConto, riga, col, 1, 2);
    // The label was added directly to the grid, so its two columns are counted here; otherwise the
    // contra account would land on top of it.
    col += 2;
    EditControPartitaAbituale = edit(this, 11);
    metti(QStringLiteral("Con&troPart.Abit."), EditControPartitaAbituale, 1, &ButtonControPartita);
    StaticControPartita = new QLabel(this);
    // This description goes on the row below its input, since only two columns remain beside it.
    // The a_capo and the extra ++riga that follow step over that second row.
    g->addWidget(StaticControPartita, riga + 1, 5, 1, 3);
    a_capo();
    ++riga;
    EditCodicePagamento = edit(this, 10);
    metti(QStringLiteral("&Pagamento"), EditCodicePagamento, 1, &ButtonPagamento);
    StaticPagamento = new QLabel(this);
    g->addWidget(StaticPagamento, riga, col, 1, 2);
    col += 2;
    // Both are created on the supplier page too, where they get no place in the grid: the lists of
    // names and of controls to hide further down use these pointers for either register.
    EditPercSconto = edit(this, 16);
    ComboSpeseIncasso = new QComboBox(this);
    if (fornitori) {
        // A supplier's fiscal regime where a customer has discount and charges.
        ComboRegimeFiscale = new QComboBox(this);
        // The position in this list is what links an entry to its code: VoceRegimeFiscale gives
        // the index when a record is loaded and CodiceRegimeFiscale turns it back when it is
        // stored. The entries must therefore keep the order those two expect.
        ComboRegimeFiscale->addItems(VociRegimeFiscale());
        ComboRegimeFiscale->setObjectName(QStringLiteral("ComboRegimeFiscale"));
        metti(QStringLiteral("Regime fiscale"), ComboRegimeFiscale, 3);
    } else {
        metti(QStringLiteral("% Sconto"), EditPercSconto);
        metti(QStringLiteral("Sp.Incasso"), ComboSpeseIncasso);
    }
    a_capo();
    EditCodiceBanca = edit(this, 10);
    metti(QStringLiteral("&Banca"), EditCodiceBanca, 1, &ButtonBanca);
    EditDescrizioneBanca = edit(this, 55);
    g->addWidget(EditDescrizioneBanca, riga, col, 1, 4);
    a_capo();
    EditCodiceBancaABI = edit(this, 8);
    metti(QStringLiteral("ABI"), EditCodiceBancaABI);
    EditCodiceSportelloCAB = edit(this, 6);
    metti(QStringLiteral("CAB"), EditCodiceSportelloCAB);
    EditCIN = edit(this, 1);
    metti(QStringLiteral("CIN"), EditCIN);
    EditNContoCorrente = edit(this, 12);
    metti(QStringLiteral("CC"), EditNContoCorrente);
    EditSwift = edit(this, 15);
    metti(QStringLiteral("Swift"), EditSwift);
    EditCodIBAN = edit(this, 27);
    metti(QStringLiteral("&IBAN"), EditCodIBAN, 2, &ButtonIBAN);
    a_capo();
    EditCodiceNsBanca = edit(this, 10);
    metti(QStringLiteral("&Ns. Banca"), EditCodiceNsBanca, 1, &ButtonNsBanca);
    StaticDescrizioneNsBanca = new QLabel(this);
    g->addWidget(StaticDescrizioneNsBanca, riga, col, 1, 2);
    col += 2;
    ComboZona = new QComboBox(this);
    QFont courier(QStringLiteral("Courier New"));
    // The hint makes Qt substitute another fixed-width font where Courier New is not installed,
    // which entries made of two aligned columns need.
    courier.setStyleHint(QFont::Monospace);
    ComboZona->setFont(courier);
    metti(QStringLiteral("&Zona"), ComboZona, 1, &ButtonZona);
    a_capo();
    CheckBlocco = new QCheckBox(QStringLiteral("Blocco"), this);
    if (fornitori) {
        // A supplier's block is on page 2; its withholding switch is here.
        CheckEsisteRitenutaAcc = new QCheckBox(QStringLiteral("Ritenuta d'acconto"), this);
        CheckEsisteRitenutaAcc->setObjectName(QStringLiteral("CheckEsisteRitenutaAcc"));
        g->addWidget(CheckEsisteRitenutaAcc, riga, 0, 1, 2);
        ButtonDatiRitenuteAcconto = new QPushButton(QStringLiteral("Dati per &ritenute d'acconto"), this);
        g->addWidget(ButtonDatiRitenuteAcconto, riga, 2, 1, 2);
        // The withholding controls have a row of their own; without this step the check boxes
        // below would share their cells.
        ++riga;
    }
    // This row is placed cell by cell, 0 to 7, without metti. The cursor column stays at 0
    // throughout, so the row is closed with a plain ++riga, as a_capo would do nothing.
    g->addWidget(CheckBlocco, riga, 0);
    CheckSegnalazione = new QCheckBox(QStringLiteral("Segnalaz."), this);
    g->addWidget(CheckSegnalazione, riga, 1);
    ButtonTestoSegnalazione = new QPushButton(QStringLiteral("Testo segnalazione"), this);
    g->addWidget(ButtonTestoSegnalazione, riga, 2);
    EditTestoSegnalazione = edit(this, 32);
    g->addWidget(EditTestoSegnalazione, riga, 3, 1, 3);
    Button1 = new QPushButton(QStringLiteral("&1"), this);
    Button2 = new QPushButton(QStringLiteral("&2"), this);
    g->addWidget(Button1, riga, 6);
    g->addWidget(Button2, riga, 7);
    ++riga;
    EditIntestatarioFattura = edit(this, 10);
    metti(QStringLiteral("&Intestatario fattura diverso"), EditIntestatarioFattura, 1, &ButtonIntestatario);
    MemoRagSocIntestatario = new QPlainTextEdit(this);
    MemoRagSocIntestatario->setFixedHeight(28);
    g->addWidget(MemoRagSocIntestatario, riga, col, 1, 2);
    col += 2;
    EditAltroSoggetto = edit(this, 10);
    metti(QStringLiteral("Altro soggetto"), EditAltroSoggetto, 1, &ButtonAltroSoggetto);
    MemoRagSocAltroSoggetto = new QPlainTextEdit(this);
    MemoRagSocAltroSoggetto->setFixedHeight(28);
    // Same arrangement as the contra account: the name goes under its input, and the row it takes
    // is skipped below.
    g->addWidget(MemoRagSocAltroSoggetto, riga + 1, 5, 1, 3);
    a_capo();
    ++riga;
    EditPEC = edit(this, 256);
    metti(QStringLiteral("PEC (ft.el.)"), EditPEC, 3);
    EditSDI = edit(this, 7);
    metti(QStringLiteral("SDI (ft.el.)"), EditSDI, 1, &ButtonSDI);
    CheckSedeDiDestinazioneMerce = new QCheckBox(QStringLiteral("Sede di destinazione merce"), this);
    g->addWidget(CheckSedeDiDestinazioneMerce, riga, col, 1, 2);
    a_capo();
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setFixedHeight(50);
    metti(QStringLiteral("Note"), MemoNote, 7);
    // Spare height goes to an empty row under the last control, which keeps the rows above
    // together when the window grows.
    g->setRowStretch(riga + 1, 1);
    if (fornitori) {
        // A second name for the same widget, not a second memo: loading fills it as MemoNote and
        // Memorizza reads it through this pointer for a supplier.
        MemoNoteF = MemoNote;
        // What a supplier does not have: discount, collection charges, block
        // and warning (page 2), zone, invoice holder, other party, the
        // electronic-invoice addresses (information page), goods destination.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 EditPercSconto, ComboSpeseIncasso, CheckBlocco, CheckSegnalazione, ButtonTestoSegnalazione,
                 EditTestoSegnalazione, Button1, Button2, ComboZona, EditIntestatarioFattura, MemoRagSocIntestatario,
                 EditAltroSoggetto, MemoRagSocAltroSoggetto, EditPEC, EditSDI, CheckSedeDiDestinazioneMerce})
            NascondiConDidascalia(w);
        // Connected in the supplier branch only, because the button exists only there.
        connect(ButtonDatiRitenuteAcconto, &QPushButton::clicked, this, [this] { ButtonDatiRitenuteAccontoClick(); });
    }

    // These show values the user never types. setText and setPlainText still work on them, since
    // read-only stops the user's input and not the program's.
    for (QWidget* w : std::initializer_list<QWidget*>{EditCodice, EditDataCreazione, EditDataUltimoAgg,
                                                      MemoRagSocIntestatario, MemoRagSocAltroSoggetto})
        solaLettura(w);
    // Object names: the page-layout script and the tests find controls by them.
    const std::pair<QWidget*, const char*> nomi[] = {
        {MemoRagSoc, "MemoRagSoc"}, {EditNaturaGiuridica, "EditNaturaGiuridica"}, {EditCognome, "EditCognome"},
        {EditNome, "EditNome"}, {EditDescrizioneSintetica, "EditDescrizioneSintetica"}, {EditPiEstera, "EditPiEstera"},
        {EditPi, "EditPi"}, {EditCf, "EditCf"}, {EditIndirizzo, "EditIndirizzo"}, {EditCivico, "EditCivico"},
        {EditCap, "EditCap"}, {EditCitta, "EditCitta"}, {EditProvincia, "EditProvincia"},
        {EditCodicePaese, "EditCodicePaese"}, {ComboTipo, "ComboTipo"}, {EditNazione, "EditNazione"},
        {EditTelefono, "EditTelefono"}, {EditTelefono2, "EditTelefono2"}, {EditFax, "EditFax"}, {EditEmail, "EditEmail"},
        {EditConto, "EditConto"}, {EditControPartitaAbituale, "EditControPartitaAbituale"},
        {EditCodicePagamento, "EditCodicePagamento"}, {EditPercSconto, "EditPercSconto"},
        {ComboSpeseIncasso, "ComboSpeseIncasso"}, {EditCodiceBanca, "EditCodiceBanca"},
        {EditDescrizioneBanca, "EditDescrizioneBanca"}, {EditCodiceBancaABI, "EditCodiceBancaABI"},
        {EditCodiceSportelloCAB, "EditCodiceSportelloCAB"}, {EditCIN, "EditCIN"},
        {EditNContoCorrente, "EditNContoCorrente"}, {EditSwift, "EditSwift"}, {EditCodIBAN, "EditCodIBAN"},
        {EditCodiceNsBanca, "EditCodiceNsBanca"}, {CheckBlocco, "CheckBlocco"}, {CheckSegnalazione, "CheckSegnalazione"},
        {EditTestoSegnalazione, "EditTestoSegnalazione"}, {ComboTipoPersonaRitAcc, "ComboTipoPersonaRitAcc"},
        {ComboZona, "ComboZona"}, {EditIntestatarioFattura, "EditIntestatarioFattura"},
        {EditAltroSoggetto, "EditAltroSoggetto"}, {MemoNote, "MemoNote"}, {EditPEC, "EditPEC"}, {EditSDI, "EditSDI"},
        {CheckSedeDiDestinazioneMerce, "CheckSedeDiDestinazioneMerce"}, {EditUKRegNum, "EditUKRegNum"},
        {EditCodice, "EditCodice"}, {StaticNaturaGiuridica, "StaticNaturaGiuridica"}, {StaticConto, "StaticConto"},
        {StaticControPartita, "StaticControPartita"}, {StaticPagamento, "StaticPagamento"},
        {MemoRagSocIntestatario, "MemoRagSocIntestatario"}, {MemoRagSocAltroSoggetto, "MemoRagSocAltroSoggetto"},
        {StaticDescrizioneNsBanca, "StaticDescrizioneNsBanca"}, {EditDataCreazione, "EditDataCreazione"},
        {EditDataUltimoAgg, "EditDataUltimoAgg"}, {StaticOpCreazione, "StaticOpCreazione"},
        {StaticOpUltimoAgg, "StaticOpUltimoAgg"}, {ButtonZona, "ButtonZona"}, {ButtonBanca, "ButtonBanca"},
        {ButtonSDI, "ButtonSDI"}, {ButtonIBAN, "ButtonIBAN"},
    };
    for (const auto& [w, n] : nomi) w->setObjectName(QLatin1String(n));

    // Shown only while "Segnalaz." is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonTestoSegnalazione, Button1, Button2, EditTestoSegnalazione})
        w->setVisible(false);
    connect(ButtonTestoSegnalazione, &QPushButton::clicked, EditTestoSegnalazione, [this] { EditTestoSegnalazione->setFocus(); });

    // The look-ups wait 400 ms after the last change, and 1000 ms for the invoice holder, so
    // typing a code does not send a query for each character.
    collegaTimer(EditNaturaGiuridica, TimerNaturaGiuridica, 400, StaticNaturaGiuridica, [this] {
        StaticNaturaGiuridica->setText(
            LeggiDescrizione(ctx()->IBDatabase1, QLatin1String(kSqlNatGiu), EditNaturaGiuridica->text()));
    });
    // Account descriptions go through DecodificaConto and not through a fixed query, because an
    // external module may take the place of the account table.
    collegaTimer(EditConto, TimerConto, 400, StaticConto, [this] {
        QString d;
        DecodificaConto(EditConto->text(), d);
        StaticConto->setText(d);
    });
    collegaTimer(EditControPartitaAbituale, TimerControPartitaAbituale, 400, StaticControPartita, [this] {
        QString d;
        DecodificaConto(EditControPartitaAbituale->text(), d);
        StaticControPartita->setText(d);
    });
    collegaTimer(EditCodicePagamento, TimerCodicePagamento, 400, StaticPagamento, [this] { DecodificaPagamento(); });
    // The bank of the company's own has a whole number as its code, hence the integer variant of
    // the look-up; the customer codes below are looked up as text.
    collegaTimer(EditCodiceNsBanca, TimerNsBanca, 400, StaticDescrizioneNsBanca, [this] {
        StaticDescrizioneNsBanca->setText(
            LeggiDescrizioneCodiceIntero(ctx()->IBDatabase1, QLatin1String(kSqlBanca), EditCodiceNsBanca->text()));
    });
    collegaTimer(EditAltroSoggetto, TimerAltroSoggetto, 400, MemoRagSocAltroSoggetto, [this] {
        MemoRagSocAltroSoggetto->setPlainText(
            LeggiDescrizione(ctx()->IBDatabase1, QLatin1String(kSqlRagSoc), EditAltroSoggetto->text()));
    });
    collegaTimer(EditIntestatarioFattura, TimerIntestatarioFattura, 1000, MemoRagSocIntestatario, [this] {
        MemoRagSocIntestatario->setPlainText(
            LeggiDescrizione(ctx()->IBDatabase1, QLatin1String(kSqlRagSoc), EditIntestatarioFattura->text()));
    });

    connect(ButtonPagamento, &QPushButton::clicked, this, [this] { ButtonPagamentoClick(); });
    connect(ButtonBanca, &QPushButton::clicked, this, [this] { ButtonBancaClick(); });
    connect(ButtonNsBanca, &QPushButton::clicked, this, [this] { ButtonNsBancaClick(); });
    connect(ButtonZona, &QPushButton::clicked, this, [this] { ButtonZonaClick(); });
    connect(ButtonIntestatario, &QPushButton::clicked, this, [this] { ButtonIntestatarioClick(); });
    connect(ButtonAltroSoggetto, &QPushButton::clicked, this, [this] { ButtonAltroSoggettoClick(); });
    connect(ButtonControPartita, &QPushButton::clicked, this, [this] { ButtonControPartitaClick(); });
    // There is no search behind this button: it only moves the cursor to the input.
    connect(ButtonNaturaGiuridica, &QPushButton::clicked, EditNaturaGiuridica, [this] { EditNaturaGiuridica->setFocus(); });
    connect(ButtonDescSint, &QPushButton::clicked, this, [this] { ButtonDescSintClick(); });
    connect(ButtonIBAN, &QPushButton::clicked, this, [this] { ButtonIBANClick(); });
    connect(ButtonSDI, &QPushButton::clicked, this, [this] { ButtonSDIClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // toggled also fires when a record being loaded changes the tick, so the warning controls
    // follow the record. It does not fire when the state stays the same, which is why they were
    // hidden explicitly above.
    connect(CheckSegnalazione, &QCheckBox::toggled, this, [this] { CheckSegnalazioneClick(); });
    // The inputs for which leaving has a consequence. eventFilter has one branch for each: an
    // input added here without a branch there would do nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{EditPi, EditCf, EditCodIBAN, EditSDI, EditConto,
                                                      EditControPartitaAbituale, EditCodiceBanca})
        w->installEventFilter(this);
    // The page starts outside editing, so its buttons are disabled and the checks on leaving a
    // field stay silent until AbilitaControlli(true).
    AbilitaControlli(false);
}

TFrameClientiPagina1Edit2::~TFrameClientiPagina1Edit2() = default;

// Ties a code input to its description. The change signal clears the old description at once, so
// it never stands beside a code it does not belong to, and restarts the timer; when that expires,
// mostra reads the new one. The timer is captured by reference and must live as long as the frame.
void TFrameClientiPagina1Edit2::collegaTimer(QLineEdit* e, QTimer& t, int ms, QWidget* descrizione,
                                             const std::function<void()>& mostra)
{
    // The text is read when the timer fires, not when it was started. An emptied code needs no
    // query, as its description has been cleared already, and without TabX there is no database to
    // ask.
    CollegaDecodifica(t, ms, this, [this, e, mostra] {
        if (!e->text().isEmpty() && TabX) mostra();
    });
    // textChanged also reports texts set by the program, so loading a record or accepting a search
    // result brings in the descriptions with no further call.
    connect(e, &QLineEdit::textChanged, this, [&t, descrizione] {
        if (auto* l = qobject_cast<QLabel*>(descrizione)) l->clear();
        if (auto* m = qobject_cast<QPlainTextEdit*>(descrizione)) m->clear();
        RiavviaDecodifica(t);
    });
}

// Connects the auxiliary queries to the archive and reads the lists. It needs a valid context, and
// the operator names and combos of a record can be shown properly only after it has run.
void TFrameClientiPagina1Edit2::Inizializza()
{
    TTabXForm* c = ctx();
    QueryAux1.setDatabase(&c->IBDatabase1);
    QueryAux1.setTransaction(&c->IBTransaction1);
    QueryAux2.setDatabase(&c->IBDatabase1);
    QueryAux2.setTransaction(&c->IBTransaction1);
    if (Fornitori()) {
        // A supplier page has no lists of its own and no layout script.
        LeggiCoppie(c->IBDatabaseUser, QStringLiteral("SELECT CODICE, NOMEUTENTE FROM UTENTI ORDER BY CODICE"),
                    ComboUtenteCodice, ComboUtenteNome);
        // A supplier needs just the operator names. The combos for charges and zone stay unfilled,
        // as they are hidden on that page.
        return;
    }
    ComboCodiceSpeseIncasso.Riempi(ComboSpeseIncasso, c->IBDatabase1,
                                   QStringLiteral("SELECT DESCRIZIONE, CODICE FROM SPESEIN ORDER BY DESCRIZIONE"), true);
    // The zone list is read by description, without the CODICE column. ButtonZonaClick searches on
    // DESCRIZIONE as well, so that its answer can be selected in this list.
    ComboDescrZone.Riempi(ComboZona, c->IBDatabase1,
                          QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1 FROM ZONE ORDER BY DESCRIZIONE"), true,
                          VoceAllineata);
    // The operators live in the user database and not in the archive, so OP1 and OP2 are resolved
    // in memory from these two parallel lists instead of by a join.
    LeggiCoppie(c->IBDatabaseUser, QStringLiteral("SELECT CODICE, NOMEUTENTE FROM UTENTI ORDER BY CODICE"),
                ComboUtenteCodice, ComboUtenteNome);
    // The layout script comes last, when the controls have their object names and the combos their
    // entries, because it finds the controls by name.
    Script = ApplicaScriptPagina(this, c->CartellaProgramma, QStringLiteral("ClientiPagina1Edit2.txt"));
}

// Looks a number up in one list and takes the name at the same position in the other. An unknown
// number gives an empty text, and so would a position beyond the end of the names.
QString TFrameClientiPagina1Edit2::nomeUtente(const QString& numero) const
{
    const int i = int(ComboUtenteCodice.indexOf(numero));
    return i < 0 ? QString() : ComboUtenteNome.value(i);
}

// Empties the inputs by type instead of by name, so hidden controls and any added later are
// covered. Clearing a code also clears its description through collegaTimer, and the timer it
// starts then finds nothing to look up.
void TFrameClientiPagina1Edit2::svuota()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) m->clear();
    // Index 0 is the first entry; an empty combo has none and gets -1, Qt's value for no
    // selection.
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCurrentIndex(c->count() ? 0 : -1);
    for (QCheckBox* c : findChildren<QCheckBox*>()) c->setChecked(false);
    // No entry of the record shown before stays in the lists.
    ComboCodiceSpeseIncasso.Seleziona(ComboSpeseIncasso, QString());
    ComboDescrZone.Seleziona(ComboZona, QString());
    TipiPaese.Seleziona(ComboTipo, QString());
    TipiPersonaRitAcc.Seleziona(ComboTipoPersonaRitAcc, QString());
}

// Prepares the page for a new record with the given code. A supplier starts blank, while a
// customer starts with the name, tax numbers and address of the list's current row. The values
// must be set after svuota, which would wipe them.
void TFrameClientiPagina1Edit2::SettaPerInserimento(const QString& codice)
{
    // Each record starts with the flag down, so a tax number typed as fiscal code is announced
    // again and not let through because of the record before.
    AvvisoCfPartitaIva = false;
    svuota();
    EditCodice->setText(codice);
    // For display only: Memorizza does not include the creation date among the values it returns.
    EditDataCreazione->setText(DataOdierna().toString(QStringLiteral("dd/MM/yyyy")));
    StaticOpCreazione->setText(nomeUtente(LeggiDescrizione(
        ctx()->IBDatabase1, QStringLiteral("SELECT OP1 FROM %1 WHERE CODICE = :CODICE").arg(tabella()), codice)));
    if (Fornitori()) return;
    // A record edited earlier may have left the tax inputs locked; a new one must be able to
    // change them.
    BloccaPICF(false);
    plat::Dataset* ds = SourceClienti ? SourceClienti->dataSet() : nullptr;
    // With no source, a closed query or an empty list there is no row to copy from, and the page
    // stays blank except for the heading.
    if (ds && ds->active() && !ds->isEmpty()) {
        MemoRagSoc->setPlainText(testoCampo(ds, "RAGSOC"));
        EditCognome->setText(testoCampo(ds, "PFCOGNOME"));
        EditNome->setText(testoCampo(ds, "PFNOME"));
        // A copied number left unchanged brings up the duplicate warning in Memorizza, because the
        // row it came from has a different code.
        EditPi->setText(testoCampo(ds, "PI"));
        EditCf->setText(testoCampo(ds, "CF"));
        EditIndirizzo->setText(testoCampo(ds, "INDIRIZZO"));
        EditCivico->setText(testoCampo(ds, "NUMEROCIVICO"));
        EditCap->setText(testoCampo(ds, "CAP"));
        EditCitta->setText(testoCampo(ds, "CITTA"));
        EditProvincia->setText(testoCampo(ds, "PROVINCIA"));
        EditCodicePaese->setText(testoCampo(ds, "CODICEPAESE"));
    }
}

// Pairs each plain text input with its column, for loading and for InputColonna. Columns that need
// a conversion or another kind of widget, such as notes, discount, combos and switches, are
// handled separately. Memorizza keeps its own list: a pair added only here would be shown but not
// stored. The code and the two dates are here because they are displayed, though they are never
// returned for storing.
std::vector<std::pair<QLineEdit*, const char*>> TFrameClientiPagina1Edit2::campiTesto() const
{
    return {
        {EditNaturaGiuridica, "NATURAGIURIDICA"}, {EditCognome, "PFCOGNOME"}, {EditNome, "PFNOME"},
        {EditDescrizioneSintetica, "DESCRIZIONESINTETICA"}, {EditPiEstera, "PIESTERA"}, {EditPi, "PI"}, {EditCf, "CF"},
        {EditIndirizzo, "INDIRIZZO"}, {EditCivico, "NUMEROCIVICO"}, {EditCap, "CAP"}, {EditCitta, "CITTA"},
        {EditProvincia, "PROVINCIA"}, {EditCodicePaese, "CODICEPAESE"}, {EditNazione, "NAZIONE"},
        {EditTelefono, "TELEFONO1"}, {EditTelefono2, "TELEFONO2"}, {EditFax, "FAX"}, {EditEmail, "EMAIL"},
        {EditConto, "CONTO"}, {EditControPartitaAbituale, "CONTROPARTITAABITUALE"},
        {EditCodicePagamento, "CODICEPAGAMENTO"}, {EditCodiceBanca, "CODICEBANCA"},
        {EditDescrizioneBanca, "DESCRIZIONEBANCA"}, {EditCodiceBancaABI, "CODICEBANCAABI"},
        {EditCodiceSportelloCAB, "CODICESPORTELLOCAB"}, {EditCIN, "CIN"}, {EditNContoCorrente, "NCONTOCORRENTE"},
        {EditSwift, "SWIFT"}, {EditCodIBAN, "CODICEIBAN"}, {EditCodiceNsBanca, "NSBANCA"},
        {EditTestoSegnalazione, "TESTOSEGNALAZIONE"}, {EditIntestatarioFattura, "INTESTATARIOFATTURA"},
        {EditAltroSoggetto, "ALTROSOGGETTO"}, {EditPEC, "PEC_PERFATTURAELETTRONICA"},
        {EditSDI, "SDI_PERFATTURAELETTRONICA"}, {EditUKRegNum, "UKCOMPANYREGNUM"}, {EditCodice, "CODICE"},
        {EditDataCreazione, "DATACREAZIONE"}, {EditDataUltimoAgg, "DATAULTIMOAGGIORNAMENTO"},
    };
}

// Finds the input for a column name, compared with its case. The company name and the country type
// are tested first because they are not line edits. Columns without an entry, such as NOTE or
// ZONA, give a null pointer that the caller must expect.
QWidget* TFrameClientiPagina1Edit2::InputColonna(const QString& colonna) const
{
    if (colonna == QLatin1String("RAGSOC")) return MemoRagSoc;
    if (colonna == QLatin1String("TIPOPAESE")) return ComboTipo;
    for (const auto& [e, n] : campiTesto())
        if (colonna == QLatin1String(n)) return e;
    return nullptr;
}

// Shows the current row of the list. SourceClienti must have a dataset with the wanted row
// current. Setting the codes starts their timers, so the descriptions appear a moment after the
// values.
void TFrameClientiPagina1Edit2::SettaPerEditazione()
{
    AvvisoCfPartitaIva = false;
    plat::Dataset* ds = SourceClienti->dataSet();
    auto t = [&](const char* n) { return testoCampo(ds, n); };
    MemoRagSoc->setPlainText(t("RAGSOC"));
    for (const auto& [e, n] : campiTesto()) e->setText(t(n));
    // The discount as the page takes it: a whole number without decimals.
    plat::Field* sconto = ds->findField(QStringLiteral("PERCSCONTO"));
    // A value of 10.00 is shown as "10". One with a fraction keeps the field's own text, and a
    // NULL empties the input so that no earlier discount remains.
    if (sconto && !sconto->isNull()) {
        const double v = sconto->asFloat();
        EditPercSconto->setText(v == std::floor(v) ? QString::number(qint64(v)) : sconto->asString());
    } else
        EditPercSconto->clear();
    MemoNote->setPlainText(t("NOTE"));
    StaticOpCreazione->setText(nomeUtente(t("OP1")));
    StaticOpUltimoAgg->setText(nomeUtente(t("OP2")));
    // Seleziona works on the stored value and not on the index, so these entries do not depend on
    // the order of the lists.
    TipiPaese.Seleziona(ComboTipo, t("TIPOPAESE"));
    ComboCodiceSpeseIncasso.Seleziona(ComboSpeseIncasso, t("SPESEINCASSO"));
    ComboDescrZone.Seleziona(ComboZona, t("ZONA"));
    TipiPersonaRitAcc.Seleziona(ComboTipoPersonaRitAcc, t("TIPOPERSONA_RITACC"));
    // Only the text "1" ticks a switch: NULL, 0 or a column missing from the query leaves it off.
    CheckBlocco->setChecked(t("BLOCCO") == QLatin1String("1"));
    CheckSegnalazione->setChecked(t("SEGNALAZIONE") == QLatin1String("1"));
    CheckSedeDiDestinazioneMerce->setChecked(t("SEDEDIDESTINAZIONEMERCE") == QLatin1String("1"));
    if (Fornitori()) {
        CheckEsisteRitenutaAcc->setChecked(t("ESISTERITENUTAACC") == QLatin1String("1"));
        ComboRegimeFiscale->setCurrentIndex(VoceRegimeFiscale(t("REGIMEFISCALE")));
        // The lock on the tax numbers that follows applies to customers alone.
        return;
    }
    // This has to come after the texts are loaded: the query uses the code shown in EditCodice,
    // and the lock depends on which tax inputs are filled.
    BloccaPICF(VerificaBloccoPICF());
}

// True when the setting asks for the lock and the customer has at least one invoice. The setting
// is tested first, so the invoices are not queried when the lock is off.
bool TFrameClientiPagina1Edit2::VerificaBloccoPICF()
{
    if (DataModule->ValoreTabX(QStringLiteral("BloccoPICFCliConFatt"), false) != QLatin1String("1")) return false;
    // FATTURE belongs to the invoices: an archive without it has no invoices.
    try {
        // The query returns the constant 1 from the first matching row, so a non-empty answer
        // means that an invoice exists, without counting them.
        return !LeggiDescrizione(ctx()->IBDatabase1,
                                 QStringLiteral("SELECT FIRST 1 1 FROM FATTURE WHERE CODICECLIENTE = :CODICE"),
                                 EditCodice->text())
                    .isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

// Locks only the numbers that are already there. With a VAT number present and the fiscal code
// empty, the first becomes read-only and the second can still be filled in. Passing false unlocks
// all three.
void TFrameClientiPagina1Edit2::BloccaPICF(bool on)
{
    for (QLineEdit* e : {EditPi, EditPiEstera, EditCf}) coloreFinestra(e, !(on && !e->text().isEmpty()));
}

// Sets the editing state and enables the listed buttons to match. The inputs are not touched; for
// them the state matters when they are left, since the checks run only while editazione_ is true.
void TFrameClientiPagina1Edit2::AbilitaControlli(bool on)
{
    editazione_ = on;
    for (QPushButton* b : {ButtonNaturaGiuridica, ButtonDescSint, ButtonConto, ButtonControPartita, ButtonPagamento,
                           ButtonBanca, ButtonZona, Button1, Button2, ButtonNsBanca, ButtonIBAN})
        b->setEnabled(on);
    // The pointer is tested because the customer page never creates this button.
    if (ButtonDatiRitenuteAcconto) ButtonDatiRitenuteAcconto->setEnabled(on);
}

void TFrameClientiPagina1Edit2::avviso(const QString& testo)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK);
}

// With solaPagina the focus moves only if this page is the visible one. Memorizza asks for that,
// as a store can be started while another page is showing.
void TFrameClientiPagina1Edit2::mettiFuoco(QWidget* w, bool solaPagina)
{
    if (!solaPagina || PaginaVisibile()) w->setFocus();
}

// Accepts an empty code or one of exactly 7 characters. The input takes no more than 7, so in
// practice this catches codes that are too short.
bool TFrameClientiPagina1Edit2::CheckSDI()
{
    const QString sdi = EditSDI->text();
    if (!sdi.isEmpty() && sdi.size() != 7) {
        avviso(QStringLiteral("SDI deve essere di 7 caratteri"));
        return false;
    }
    return true;
}

// Validates the inputs and, if nothing blocks, fills the list with pairs of column and value for
// the caller to store. Each blocking check runs only while ok still holds, so the user sees one
// such error at a time, with the focus on its field where one is set. On false the caller's list
// is as it was.
bool TFrameClientiPagina1Edit2::Memorizza(TAssegnazioni& a)
{
    bool ok = true;
    QString msg;
    // text() returns a copy, so the replacement does not alter what the user sees. "10" passes;
    // "12,5" becomes "12.5", which intero refuses because the discount is a whole number.
    if (!Fornitori() && !EditPercSconto->text().isEmpty() && !intero(EditPercSconto->text().replace(QLatin1Char(','), QLatin1Char('.')))) {
        avviso(QStringLiteral("Specificare un valore numerico valido per \"% Sconto\""));
        ok = false;
    }
    // Converted once for two uses: the check just below and the number stored in NSBANCA.
    const std::optional<int> nsBanca = CodiceIntero(EditCodiceNsBanca->text());
    if (ok && !EditCodiceNsBanca->text().isEmpty() && !nsBanca) {
        // NSBANCA is a whole number: the code of a bank of the company's own.
        avviso(QStringLiteral("Specificare un valore numerico valido per \"Ns. Banca\""));
        mettiFuoco(EditCodiceNsBanca, true);
        ok = false;
    }
    if (ok && !EditPi->text().isEmpty() && !VerificaPartitaIva(EditPi->text(), msg)) {
        avviso(msg);
        mettiFuoco(EditPi, true);
        ok = false;
    }
    if (ok && !EditCf->text().isEmpty() && !VerificaCodiceFiscale(EditCf->text(), true, msg)) {
        QString m2;
        // A fiscal code that fails its own check is still accepted if it is a valid VAT number;
        // only a text that is neither one stops the store.
        if (VerificaPartitaIva(EditCf->text(), m2)) {
            AvvisoCfPartitaIva = !AvvisoCfPartitaIva;
        } else {
            avviso(msg);
            mettiFuoco(EditCf, true);
            ok = false;
        }
    }
    // Looks for another record with the same VAT number. It only warns: ok stays true and the
    // store goes on.
    if (ok && !EditPi->text().isEmpty()) {
        // Ending whatever was open on the second transaction and starting it again gives the query
        // a transaction of its own, not the view of an earlier one.
        DataModule->Transazione2.forceEnd();
        DataModule->Transazione2.start();
        plat::Statement s(&ctx()->IBDatabase1, &DataModule->Transazione2);
        // The record's own code is excluded, otherwise saving an existing record again would
        // report it as its own duplicate. One row is enough for the answer, hence FIRST 1.
        s.setSql(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE PI = :PI AND CODICE <> :CODICE").arg(tabella()));
        s.setParam(QStringLiteral("PI"), EditPi->text());
        s.setParam(QStringLiteral("CODICE"), EditCodice->text());
        s.execQuery();
        const bool doppia = !s.eof();
        s.close();
        if (doppia)
            avviso(Fornitori() ? QStringLiteral("Attenzione si sta inserendo un fornitore con una Partita IVA appartenente "
                                                "ad un altro fornitore")
                               : QStringLiteral("Attenzione si sta inserendo un cliente con una Partita IVA appartenente ad "
                                                "un altro cliente"));
    }
    if (ok && !EditCodIBAN->text().isEmpty() && !VerificaIban(EditCodIBAN->text(), msg)) {
        avviso(msg);
        mettiFuoco(EditCodIBAN, true);
        ok = false;
    }
    // The result is not used, so a code of the wrong length is reported and the store continues.
    // Suppliers are left out because the input is hidden on their page.
    if (!Fornitori()) CheckSDI();
    if (!ok) return false;

    // The list is emptied only now that every check has passed.
    a.clear();
    // Two ways to add a text column: q goes through ValoreConApici and k through ValoreCodice. The
    // bank columns that hold codes and the two customer references use k.
    auto q = [&](const char* c, const QString& t) { a.emplace_back(QLatin1String(c), ValoreConApici(t)); };
    auto k = [&](const char* c, const QString& t) { a.emplace_back(QLatin1String(c), ValoreCodice(t)); };
    const QString rt = TipiPersonaRitAcc.Valore(ComboTipoPersonaRitAcc);
    // No choice becomes a null QVariant, which binds as NULL instead of an empty string. The other
    // combos below follow the same rule.
    const QVariant tipoPersona = rt.isEmpty() ? QVariant() : QVariant(rt);
    // The runs both registers store the same way.
    auto anagrafica = [&] {
        q("PFCOGNOME", EditCognome->text());
        q("PFNOME", EditNome->text());
        q("DESCRIZIONESINTETICA", EditDescrizioneSintetica->text());
        q("PIESTERA", EditPiEstera->text());
        q("PI", EditPi->text());
        q("CF", EditCf->text());
        q("INDIRIZZO", EditIndirizzo->text());
        q("NUMEROCIVICO", EditCivico->text());
        q("CAP", EditCap->text());
        q("CITTA", EditCitta->text());
        q("PROVINCIA", EditProvincia->text());
        q("CODICEPAESE", EditCodicePaese->text());
        const QString tipo = TipiPaese.Valore(ComboTipo);
        a.emplace_back(QStringLiteral("TIPOPAESE"), tipo.isEmpty() ? QVariant() : QVariant(tipo));
        q("NAZIONE", EditNazione->text());
        q("TELEFONO1", EditTelefono->text());
        q("TELEFONO2", EditTelefono2->text());
        q("FAX", EditFax->text());
        q("EMAIL", EditEmail->text());
        q("CONTO", EditConto->text());
        q("CONTROPARTITAABITUALE", EditControPartitaAbituale->text());
        q("CODICEPAGAMENTO", EditCodicePagamento->text());
    };
    // Kept apart from the personal data because a customer has the discount and the charges
    // between the two groups, while a supplier has nothing there.
    auto banca = [&] {
        k("CODICEBANCA", EditCodiceBanca->text());
        q("DESCRIZIONEBANCA", EditDescrizioneBanca->text());
        k("CODICEBANCAABI", EditCodiceBancaABI->text());
        k("CODICESPORTELLOCAB", EditCodiceSportelloCAB->text());
        k("CIN", EditCIN->text());
        k("NCONTOCORRENTE", EditNContoCorrente->text());
        k("SWIFT", EditSwift->text());
        k("CODICEIBAN", EditCodIBAN->text());
        // Handed over as a number and not as text. An empty input gave no number and becomes NULL;
        // text that is not a number was refused earlier.
        a.emplace_back(QStringLiteral("NSBANCA"), nsBanca ? QVariant(*nsBanca) : QVariant());
    };
    q("RAGSOC", MemoRagSoc->toPlainText());
    q("NATURAGIURIDICA", EditNaturaGiuridica->text());
    if (Fornitori()) {
        // The supplier's columns, in the order the supplier page gives them.
        a.emplace_back(QStringLiteral("TIPOPERSONA_RITACC"), tipoPersona);
        anagrafica();
        banca();
        a.emplace_back(QStringLiteral("ESISTERITENUTAACC"), InterruttoreUnoZero(CheckEsisteRitenutaAcc->isChecked()));
        q("NOTE", MemoNoteF->toPlainText());
        // The combo index is turned back into the code of the regime; an entry without a code is
        // stored as NULL.
        const QString regime = CodiceRegimeFiscale(ComboRegimeFiscale->currentIndex());
        a.emplace_back(QStringLiteral("REGIMEFISCALE"), regime.isEmpty() ? QVariant() : QVariant(regime));
        q("UKCOMPANYREGNUM", EditUKRegNum->text());
        return true;
    }
    anagrafica();
    // The conversion to a whole number cannot fail here, since intero accepted this same text at
    // the start of the method.
    const QString sconto = EditPercSconto->text().replace(QLatin1Char(','), QLatin1Char('.'));
    a.emplace_back(QStringLiteral("PERCSCONTO"), sconto.isEmpty() ? QVariant() : QVariant(sconto.toLongLong()));
    const QString spese = ComboCodiceSpeseIncasso.Valore(ComboSpeseIncasso);
    a.emplace_back(QStringLiteral("SPESEINCASSO"), spese.isEmpty() ? QVariant() : QVariant(spese));
    banca();
    a.emplace_back(QStringLiteral("BLOCCO"), InterruttoreUnoZero(CheckBlocco->isChecked()));
    a.emplace_back(QStringLiteral("SEGNALAZIONE"), InterruttoreUnoZero(CheckSegnalazione->isChecked()));
    q("TESTOSEGNALAZIONE", EditTestoSegnalazione->text());
    a.emplace_back(QStringLiteral("TIPOPERSONA_RITACC"), tipoPersona);
    const QString zona = ComboDescrZone.Valore(ComboZona);
    a.emplace_back(QStringLiteral("ZONA"), zona.isEmpty() ? QVariant() : QVariant(zona));
    k("INTESTATARIOFATTURA", EditIntestatarioFattura->text());
    k("ALTROSOGGETTO", EditAltroSoggetto->text());
    q("NOTE", MemoNote->toPlainText());
    q("PEC_PERFATTURAELETTRONICA", EditPEC->text());
    q("SDI_PERFATTURAELETTRONICA", EditSDI->text());
    a.emplace_back(QStringLiteral("SEDEDIDESTINAZIONEMERCE"), CheckSedeDiDestinazioneMerce->isChecked() ? 1 : 0);
    q("UKCOMPANYREGNUM", EditUKRegNum->text());
    return true;
}

void TFrameClientiPagina1Edit2::ButtonDatiRitenuteAccontoClick()
{
    // Does nothing on the customer page or before the context is set, as the dialog needs both a
    // supplier and TabX.
    if (!Fornitori() || !TabX) return;
    // The supplier being edited, as its inputs show it: a new supplier is
    // not the list's current row.
    TFornitoreRitenuta f;
    f.Codice = EditCodice->text();
    f.RagSoc = MemoRagSoc->toPlainText();
    f.DescrizioneSintetica = EditDescrizioneSintetica->text();
    f.NaturaGiuridica = EditNaturaGiuridica->text();
    f.PI = EditPi->text();
    f.CF = EditCf->text();
    f.Indirizzo = EditIndirizzo->text();
    f.Cap = EditCap->text();
    f.Citta = EditCitta->text();
    f.Provincia = EditProvincia->text();
    TDaRitAccForm d(this, TabX, f);
    // OK only ticks the box on the page. The archive learns of it when the record is stored,
    // through the value Memorizza returns.
    if (d.showModal() == plat::mrOk) CheckEsisteRitenutaAcc->setChecked(true);
}

// Gives the description of an account, from the external module if it handles accounts and
// otherwise from PCONTI. The output is cleared first, so an empty code leaves an empty description
// and not the previous one.
void TFrameClientiPagina1Edit2::DecodificaConto(const QString& codice, QString& descrizione)
{
    descrizione.clear();
    if (codice.isEmpty()) return;
    TDataModuleAzinel* az = DataModule->ModuloAzinel;
    // The module may be absent: its number is read only if it exists, and 0 is passed in its
    // place. It is dereferenced below only after UsaHookContabile has agreed.
    if (UsaHookContabile(ctx(), az, az ? az->NumDecodificaConti : 0)) {
        descrizione = az->DecodificaDescrizionePContiEst(codice);
        return;
    }
    descrizione = LeggiDescrizione(ctx()->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :CODICE"), codice);
}

// Writes the description of the payment code straight into its label. An empty code returns
// without touching it, because collegaTimer cleared the label when the text changed.
void TFrameClientiPagina1Edit2::DecodificaPagamento()
{
    const QString codice = EditCodicePagamento->text();
    if (codice.isEmpty()) return;
    TDataModuleAzinel* az = DataModule->ModuloAzinel;
    if (UsaHookContabile(ctx(), az, az ? az->NumDecodificaPagamenti : 0))
        StaticPagamento->setText(az->DecodificaDescrizionePagamentEst(codice));
    else
        StaticPagamento->setText(
            LeggiDescrizioneCodiceIntero(ctx()->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"), codice));
}

// Completes the bank data from the archive record of the typed code. It fills only inputs that are
// still empty, so leaving the code field never overwrites what the user has entered.
void TFrameClientiPagina1Edit2::DecodificaBanca()
{
    // Bank codes are whole numbers: any other text names no bank.
    const std::optional<int> codice = CodiceIntero(EditCodiceBanca->text());
    if (!codice) return;
    // Declared before the statement that uses it, so the statement is destroyed first and does not
    // outlive its transaction.
    TransazioneLettura tr(&ctx()->IBDatabase1);
    plat::Statement s(&ctx()->IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT DESCRIZIONE, AGENZIA, CODICEBANCAABI, CODICESPORTELLOCAB, CONTO, CODICENSBANCACOLL "
                            "FROM BANCHE WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), *codice);
    s.execQuery();
    if (!s.eof()) {
        auto completa = [](QLineEdit* e, const QString& v) {
            if (e->text().isEmpty()) e->setText(v);
        };
        const QString agenzia = s.field(1).asString();
        // The branch is joined to the name: "Banca" with branch "12" gives "Banca Ag. 12". Without
        // a branch the name stands alone and no "Ag." is added.
        completa(EditDescrizioneBanca,
                 agenzia.isEmpty() ? s.field(0).asString() : s.field(0).asString() + QStringLiteral(" Ag. ") + agenzia);
        completa(EditCodiceBancaABI, s.field(2).asString());
        completa(EditCodiceSportelloCAB, s.field(3).asString());
        completa(EditNContoCorrente, s.field(4).asString());
        completa(EditCodiceNsBanca, s.field(5).asString());
    }
    s.close();
    // The name and branch together can exceed 55 characters, the length the input allows.
    if (EditDescrizioneBanca->text().size() > 55) EditDescrizioneBanca->setText(EditDescrizioneBanca->text().left(55));
}

// ---------------------------------------------------------------- look-ups

void TFrameClientiPagina1Edit2::ButtonPagamentoClick()
{
    // The external module takes the place of the archive search when it handles payments, and its
    // answer is used as it comes. The archive search changes the code only if it was confirmed
    // with a non-empty answer.
    TDataModuleAzinel* az = DataModule->ModuloAzinel;
    if (UsaHookContabile(ctx(), az, az ? az->NumRicercaPagamenti : 0)) {
        EditCodicePagamento->setText(az->RicercaPagamentEst(EditCodicePagamento->text()));
        return;
    }
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PAGAMENT"), DataModule->CodiceProgetto, 26, 27,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), EditCodicePagamento->text());
    QString risposta;
    const bool ok = EseguiRicerca(r, ctx()->GetNumUser(), risposta);
    EditCodicePagamento->setFocus();
    if (ok && !risposta.isEmpty()) EditCodicePagamento->setText(risposta);
}

namespace {
// Columns and captions for the search window, shared by the look-up of the customer's bank and
// that of the company's own.
const QList<QPair<QString, QString>> kCampiBanca = {
    {QStringLiteral("CODICE"), QStringLiteral("Codice")},
    {QStringLiteral("CONTO"), QStringLiteral("Conto")},
    {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Est.")},
    {QStringLiteral("CODICEBANCAABI"), QStringLiteral("Cod. Banca ABI")},
    {QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("Cod. Sport. CAB")},
};
// The same for the two look-ups of a customer, invoice holder and other party.
const QList<QPair<QString, QString>> kCampiClienti = {
    {QStringLiteral("CODICE"), QStringLiteral("Codice")},
    {QStringLiteral("CONTO"), QStringLiteral("Conto")},
    {QStringLiteral("RAGSOC"), QStringLiteral("Rag. Soc.")},
};
} // namespace

void TFrameClientiPagina1Edit2::ButtonBancaClick()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("BANCHE"), 202, 41, 42, kCampiBanca, QStringLiteral("CODICE"),
                   QStringLiteral("CODICE"), EditCodiceBanca->text());
    QString risposta;
    const bool ok = EseguiRicerca(r, ctx()->GetNumUser(), risposta);
    EditCodiceBanca->setFocus();
    // A cancelled or empty search returns before anything is cleared, so the bank data already on
    // the page survives.
    if (!ok || risposta.isEmpty()) return;
    // DecodificaBanca fills empty inputs only, so the details of the old bank must go first or
    // they would stay under the new code. SWIFT is cleared although that look-up does not supply
    // it, as it belongs to the old bank. The company's own bank is not cleared, so a value already
    // chosen is kept.
    for (QLineEdit* e : {EditDescrizioneBanca, EditCodiceBancaABI, EditCodiceSportelloCAB, EditNContoCorrente, EditSwift})
        e->clear();
    EditCodiceBanca->setText(risposta);
    DecodificaBanca();
}

void TFrameClientiPagina1Edit2::ButtonNsBancaClick()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("BANCHE"), 202, 41, 42, kCampiBanca, QStringLiteral("CODICE"),
                   QStringLiteral("CODICE"), EditCodiceNsBanca->text());
    // Limits the search to banks marked as the company's own. COALESCE counts a NULL mark as 0, so
    // unmarked banks are left out.
    auto filtro = std::make_unique<TZynFiltroIn>();
    filtro->CampoFiltro = QStringLiteral("CODICE");
    filtro->Query = QStringLiteral("SELECT CODICE FROM BANCHE WHERE COALESCE(NSBANCA, 0) > 0");
    // Ownership of the filter passes to the request, and the local pointer is empty from here on.
    r.Filtro = std::move(filtro);
    QString risposta;
    const bool ok = EseguiRicerca(r, ctx()->GetNumUser(), risposta);
    EditCodiceNsBanca->setFocus();
    if (ok && !risposta.isEmpty()) EditCodiceNsBanca->setText(risposta);
}

void TFrameClientiPagina1Edit2::ButtonZonaClick()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("ZONE"), DataModule->CodiceProgetto, DataModule->SitFormZona,
                   DataModule->SitGrigliaZona,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")},
                    {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Descrizione 1")}},
                   QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCRIZIONE"), ComboDescrZone.Valore(ComboZona));
    QString risposta;
    const bool ok = EseguiRicerca(r, ctx()->GetNumUser(), risposta);
    ComboZona->setFocus();
    if (!ok) return;
    // Confirming with an empty answer removes the zone by going back to the first entry;
    // cancelling leaves the choice as it was.
    if (risposta.isEmpty()) ComboZona->setCurrentIndex(0);
    else ComboDescrZone.Seleziona(ComboZona, risposta);
}

void TFrameClientiPagina1Edit2::ButtonIntestatarioClick()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CLIENTI"), 505, 1, 2, kCampiClienti, QStringLiteral("CODICE"),
                   QStringLiteral("CODICE"), EditIntestatarioFattura->text());
    QString risposta;
    const bool ok = EseguiRicerca(r, ctx()->GetNumUser(), risposta);
    EditIntestatarioFattura->setFocus();
    // A confirmed empty answer is accepted too and clears the invoice holder. The bank and payment
    // searches, by contrast, ignore one.
    if (ok) EditIntestatarioFattura->setText(risposta);
}

void TFrameClientiPagina1Edit2::ButtonAltroSoggettoClick()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CLIENTI"), 505, 1, 2, kCampiClienti, QStringLiteral("CODICE"),
                   QStringLiteral("CODICE"), EditAltroSoggetto->text());
    QString risposta;
    const bool ok = EseguiRicerca(r, ctx()->GetNumUser(), risposta);
    EditAltroSoggetto->setFocus();
    // As for the invoice holder, confirming an empty answer clears the field.
    if (ok) EditAltroSoggetto->setText(risposta);
}

void TFrameClientiPagina1Edit2::ButtonControPartitaClick()
{
    TDataModuleAzinel* az = DataModule->ModuloAzinel;
    // Carries the current code into the search and the answer out of it. Of the two functions
    // passed below, one serves the external module and the other the accounting module.
    QString testo = EditControPartitaAbituale->text();
    RicercaContabile(
        TabX, az, az ? az->NumRicercaConti : 0, testo,
        [](TDataModuleAzinel& h, const QString& t) { return h.RicercaPContiEst(t); },
        [this](TModuloContabile& c, const QString& t, QString& codice) { c.RicercaSottoConto(this, t, codice); });
    if (testo != EditControPartitaAbituale->text()) EditControPartitaAbituale->setText(testo);
}

// Proposes the first 20 characters of the company name, the most this input holds, and only when
// it is empty, so that a description already typed is kept.
void TFrameClientiPagina1Edit2::ButtonDescSintClick()
{
    EditDescrizioneSintetica->setFocus();
    if (EditDescrizioneSintetica->text().isEmpty())
        EditDescrizioneSintetica->setText(MemoRagSoc->toPlainText().left(20));
}

void TFrameClientiPagina1Edit2::ButtonIBANClick()
{
    // The dialog works on copies of the bank codes. They come back only on OK, so cancelling
    // leaves the page untouched; the focus goes to the IBAN either way.
    TIbanForm f(nullptr, ctx()->CartellaProgramma);
    f.EditCodiceBancaABI->setText(EditCodiceBancaABI->text());
    f.EditCodiceSportelloCAB->setText(EditCodiceSportelloCAB->text());
    f.EditCIN->setText(EditCIN->text());
    f.EditCodIBAN->setText(EditCodIBAN->text());
    if (f.showModal() == plat::mrOk) {
        EditCodiceBancaABI->setText(f.EditCodiceBancaABI->text());
        EditCodiceSportelloCAB->setText(f.EditCodiceSportelloCAB->text());
        EditCIN->setText(f.EditCIN->text());
        EditCodIBAN->setText(f.EditCodIBAN->text());
    }
    EditCodIBAN->setFocus();
}

void TFrameClientiPagina1Edit2::ButtonSDIClick()
{
    QString sdi = EditSDI->text();
    if (ChiediSDI(this, ctx()->CartellaProgramma, sdi)) EditSDI->setText(sdi);
    EditSDI->setFocus();
}

// Replaces the warning with the first ready-made text from the settings. The input keeps at most
// 32 characters of it.
void TFrameClientiPagina1Edit2::Button1Click() { EditTestoSegnalazione->setText(ctx()->GetV(QStringLiteral("TestoClienti1"))); }

void TFrameClientiPagina1Edit2::Button2Click() { EditTestoSegnalazione->setText(ctx()->GetV(QStringLiteral("TestoClienti2"))); }

void TFrameClientiPagina1Edit2::CheckSegnalazioneClick()
{
    const bool on = CheckSegnalazione->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonTestoSegnalazione, Button1, Button2, EditTestoSegnalazione})
        w->setVisible(on);
}

// ---------------------------------------------------------------- leaving inputs

namespace {
// The field goes back to the user after the focus change under way has
// ended: taken back inside its focus-out it would bounce between fields.
void ridaiFuoco(QLineEdit* e)
{
    // A delay of 0 runs the call on the next pass of the event loop. Naming the input as context
    // drops the call if the input is destroyed before then.
    QTimer::singleShot(0, e, [e] { e->setFocus(); });
}
} // namespace

// Checks the VAT number when its field is left. Outside editing, or with an empty or valid number,
// it returns without a message; otherwise it warns and gives the field back.
void TFrameClientiPagina1Edit2::EditPiExit()
{
    QString msg;
    if (!editazione_ || EditPi->text().isEmpty() || VerificaPartitaIva(EditPi->text(), msg)) return;
    avviso(msg);
    ridaiFuoco(EditPi);
}

// A valid fiscal code passes and a text that is neither a fiscal code nor a VAT number is sent
// back every time. A VAT number is questioned once: the first exit warns, returns the focus and
// raises the flag, and the next one finds the flag up, lowers it and lets the user go on.
void TFrameClientiPagina1Edit2::EditCfExit()
{
    QString msg, m2;
    if (!editazione_ || EditCf->text().isEmpty() || VerificaCodiceFiscale(EditCf->text(), true, msg)) return;
    if (!VerificaPartitaIva(EditCf->text(), m2)) {
        avviso(msg);
        ridaiFuoco(EditCf);
        return;
    }
    if (AvvisoCfPartitaIva) {
        // Lowered after one use, so if the user comes back to the field later and leaves it again,
        // the warning is given again.
        AvvisoCfPartitaIva = false;
        return;
    }
    avviso(QStringLiteral("Attenzione: il codice fiscale è una partita iva (tab per proseguire)"));
    ridaiFuoco(EditCf);
    AvvisoCfPartitaIva = true;
}

void TFrameClientiPagina1Edit2::EditCodIBANExit()
{
    QString msg;
    if (!editazione_ || EditCodIBAN->text().isEmpty() || VerificaIban(EditCodIBAN->text(), msg)) return;
    avviso(msg);
    ridaiFuoco(EditCodIBAN);
}

// Warns about the length without returning the focus, unlike the checks on the tax numbers and the
// IBAN.
void TFrameClientiPagina1Edit2::EditSDIExit()
{
    if (editazione_) CheckSDI();
}

// Rewrites a typed account code in its normal form when the field is left. It takes the input as a
// parameter because the account and the contra account share it.
void TFrameClientiPagina1Edit2::EditContoExit(QLineEdit* e)
{
    if (e->text().isEmpty()) return;
    QString codice = e->text();
    TDataModuleAzinel* az = DataModule->ModuloAzinel;
    if (UsaHookContabile(ctx(), az, az ? az->NumNormalizzaConti : 0)) {
        codice = az->NormalizzaPContiEst(codice);
    } else {
        const TApriModuloContabile& apri = ApriModuloContabile();
        // With no accounting module registered there is nothing to normalise with, and the code
        // stays as typed.
        if (!apri) return;
        std::unique_ptr<TModuloContabile> contab = apri(TabX);
        QString descrizione;
        // DecodificaConto may rewrite codice through its reference. An account it does not
        // recognise leaves the input alone, with no message.
        if (!contab->DecodificaConto(codice, descrizione)) return;
    }
    if (codice != e->text()) e->setText(codice);
}

void TFrameClientiPagina1Edit2::EditCodiceBancaExit() { DecodificaBanca(); }

// Runs the checks and completions for the inputs registered in the constructor. A focus-out is
// acted on but not consumed: it still reaches the base class and the input, which needs it to
// update its own state.
bool TFrameClientiPagina1Edit2::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // The code checks warn when the user moves to another field, not
        // when their own box takes the focus, nor before the store (which
        // checks them again) or the cancel.
        // A field that loses the focus because the page went (a store or a
        // cancel from its shortcut ended the edit) is checked no more.
        const auto* campo = qobject_cast<QWidget*>(watched);
        const bool controlli = !UscitaVersoComandoRegistro(e) && campo && campo->isVisible();
        // These handlers open dialogs and query the archive, so they can throw, and an exception
        // must not travel through Qt's event dispatch. The account and bank branches ignore
        // controlli because they normalise or complete values instead of checking them.
        plat::runGuarded([&] {
            if (watched == EditPi) {
                if (controlli) EditPiExit();
            } else if (watched == EditCf) {
                if (controlli) EditCfExit();
            } else if (watched == EditCodIBAN) {
                if (controlli) EditCodIBANExit();
            } else if (watched == EditSDI) EditSDIExit();
            else if (watched == EditConto) EditContoExit(EditConto);
            else if (watched == EditControPartitaAbituale) EditContoExit(EditControPartitaAbituale);
            else if (watched == EditCodiceBanca) EditCodiceBancaExit();
        });
    } else if (e->type() == QEvent::KeyPress && watched == EditCodiceBanca) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Moving the focus sends the code field a focus-out, which comes back through this
            // filter and fills in the bank data. Returning true then keeps the Enter key from also
            // reaching the input or the window.
            EditDescrizioneBanca->setFocus();
            return true;
        }
    }
    return plat::Frame::eventFilter(watched, e);
}

} // namespace warf
