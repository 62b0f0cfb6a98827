/*
 * Shows the openings of the current warehouse and works on the row selected in the grid: it counts
 * the progressives and movements tied to it, compares them, and can rebuild the previous period's
 * stock and carry it into the selected opening. Selezionata turns the row into the key and dates
 * that these commands bind. Counts and checks read inside a short transaction of their own and
 * then write to the memo. The rebuild first takes the hold of the warehouse, then runs its steps
 * in a single transaction committed by the last one. Results and errors are shown after that
 * transaction has ended.
 */
#include "inventory/windows/ChiusureStoricoForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "inventory/windows/TravasoUbicForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }
void informazione(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK, 0, w); }
// True on Yes alone; any other way of leaving the dialog counts as a refusal. The preselected
// button is Yes unless the caller passes No, as the command that rewrites the progressives does.
bool conferma(const QString& t, QWidget* w, TPredefinito predefinito = TPredefinito::Si)
{
    return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(predefinito), w) ==
           plat::mrYes;
}

// A date bound as itself, or NULL (which matches nothing) when missing.
QVariant dataOVuota(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

using finestra_elaborazione::TransazioneComando;

// The check's statement: per article of the closing progressives (A), the
// closing movements (B), the opening's progressives (C) and the opening
// movements (D); the articles that differ by more than 0,1.
const QString kCheck = QStringLiteral(
    "WITH A AS (SELECT CODICE, COALESCE(ESTENSIONE, '') AS EST, COALESCE(QUANTITAPRESENTE, 0) AS Q, "
    "COALESCE(PREZZOMEDIO, 0) AS P FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :PREC), "
    "B AS (SELECT CODICEARTICOLO AS CODICE, COALESCE(ESTENSIONECODICEART, '') AS EST, SUM(QUANTITA) AS Q, "
    "CAST(SUM(IIF(COALESCE(QUANTITA, 0) = 0, 1, QUANTITA) * PREZZO) / NULLIF(SUM(IIF(COALESCE(QUANTITA, 0) = 0, 1, "
    "QUANTITA)), 0) AS DECIMAL(15,3)) AS P FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE = :CAUCHI AND DATA = :CHI "
    "GROUP BY 1, 2 HAVING ABS(SUM(QUANTITA)) > 0), "
    "C AS (SELECT CODICE, COALESCE(ESTENSIONE, '') AS EST, COALESCE(GIACENZAINIZIALE, 0) AS Q, "
    "COALESCE(PREZZOMEDIOINIZIALE, 0) AS P FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP), "
    "D AS (SELECT CODICEARTICOLO AS CODICE, COALESCE(ESTENSIONECODICEART, '') AS EST, SUM(QUANTITA) AS Q, "
    "CAST(SUM(IIF(COALESCE(QUANTITA, 0) = 0, 1, QUANTITA) * PREZZO) / NULLIF(SUM(IIF(COALESCE(QUANTITA, 0) = 0, 1, "
    "QUANTITA)), 0) AS DECIMAL(15,3)) AS P FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE = :CAUAPE AND DATA = :APE "
    "GROUP BY 1, 2 HAVING ABS(SUM(QUANTITA)) > 0) "
    "SELECT A.CODICE, A.EST, A.Q, A.P, IIF(B.CODICE IS NULL, 0, 1), COALESCE(B.Q, 0), COALESCE(B.P, 0), "
    "IIF(C.CODICE IS NULL, 0, 1), COALESCE(C.Q, 0), COALESCE(C.P, 0), IIF(D.CODICE IS NULL, 0, 1), COALESCE(D.Q, 0), "
    "COALESCE(D.P, 0) FROM A "
    "LEFT JOIN B ON B.CODICE = A.CODICE AND B.EST = A.EST "
    "LEFT JOIN C ON C.CODICE = A.CODICE AND C.EST = A.EST "
    "LEFT JOIN D ON D.CODICE = A.CODICE AND D.EST = A.EST "
    "WHERE ABS(A.Q - COALESCE(B.Q, 0)) > 0.1 OR ABS(A.Q - COALESCE(C.Q, 0)) > 0.1 OR ABS(A.Q - COALESCE(D.Q, 0)) > 0.1 "
    "OR (A.Q <> 0 AND (ABS(A.P - COALESCE(B.P, 0)) > 0.1 OR ABS(A.P - COALESCE(C.P, 0)) > 0.1 OR "
    "ABS(A.P - COALESCE(D.P, 0)) > 0.1)) ORDER BY A.CODICE, A.EST");

// The opening's initial values from the previous period's present stock.
const QString kValorizzazioneApertura = QStringLiteral(
    "MERGE INTO PROGMAG D USING (SELECT CODICE, ESTENSIONE, QUANTITAPRESENTE, PREZZOMEDIO, SCORTAMINIMA, "
    "QUANTITADIRIPRISTINO, UBICAZIONE, QUANTITADIFETT FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :PREC AND "
    "QUANTITAPRESENTE > 0) S ON D.MAGAZZINO = :MAG AND D.IDAPERTURA = :IDAP AND D.CODICE = S.CODICE AND "
    "COALESCE(D.ESTENSIONE, '') = COALESCE(S.ESTENSIONE, '') "
    "WHEN MATCHED THEN UPDATE SET GIACENZAINIZIALE = S.QUANTITAPRESENTE, PREZZOMEDIOINIZIALE = S.PREZZOMEDIO "
    "WHEN NOT MATCHED THEN INSERT (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, GIACENZAINIZIALE, "
    "PREZZOMEDIOINIZIALE, DATAAPERTURA, SCORTAMINIMA, QUANTITADIRIPRISTINO, UBICAZIONE, GIACENZAINIZIALEDIF) VALUES "
    "(GEN_ID(IDPROGMAGCOUNTER, 1), :MAG, :IDAP, S.CODICE, S.ESTENSIONE, S.QUANTITAPRESENTE, S.PREZZOMEDIO, :APE, "
    "S.SCORTAMINIMA, S.QUANTITADIRIPRISTINO, S.UBICAZIONE, S.QUANTITADIFETT)");

} // namespace

// Builds the widgets, lays them out, wires the commands and calls Inizializzazione last, since
// that step configures the grid and opens the query the fields are bound to.
TChiusureStoricoForm::TChiusureStoricoForm(TDataModuleBase** slotDataModule, QWidget* owner)
    : TFinestraModulo(slotDataModule, owner)
{
    setObjectName(QStringLiteral("TChiusureStoricoForm"));
    resize(1000, 640);
    // With autoDefault set, Enter presses the button that has the focus.
    auto pulsante = [this](const QString& t, const char* nome) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(true);
        return b;
    };
    // A push button dressed as a caption: flat, left aligned, out of the tab order and never the
    // dialog's default, so that Enter cannot land on it. No command is connected to these below.
    auto etichetta = [&](const QString& t, const char* nome) {
        QPushButton* b = pulsante(t, nome);
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("text-align: left"));
        return b;
    };
    // Binds an edit to one column of the selected row, for display only. The result is the base
    // DBEdit pointer, whatever the widget's real type.
    auto campo = [this](plat::DBEdit* e, const char* nome, const char* colonna) {
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(&DataSourceChiusure);
        e->setDataField(QString::fromLatin1(colonna));
        e->setReadOnly(true);
        return e;
    };

    GridChiusure = new TZynGrid(this);
    GridChiusure->setObjectName(QStringLiteral("GridChiusure"));
    DataSourceChiusure.setAutoEdit(false);
    DataSourceChiusure.setDataSet(&QueryStoChiusure);

    ButtonID = etichetta(QStringLiteral("ID apertura"), "ButtonID");
    EditIDApertura = campo(new plat::DBEdit(this), "EditIDApertura", "IDAPERTURA");
    ButtonDataApertura = etichetta(QStringLiteral("Data apertura"), "ButtonDataApertura");
    // The cast down is valid because the object passed in was created as a TDBEditData on this
    // same line; the same holds for the closing date below.
    EditDataDataApertura = static_cast<TDBEditData*>(campo(new TDBEditData(this), "EditDataDataApertura", "DATAAPERTURA"));
    ButtonDataChiusuraColl = etichetta(QStringLiteral("Data chiusura coll."), "ButtonDataChiusuraColl");
    EditDataChiusura = static_cast<TDBEditData*>(campo(new TDBEditData(this), "EditDataChiusura", "DATACHIUSURACOLLEGATA"));
    ButtonNote = etichetta(QStringLiteral("Note"), "ButtonNote");
    EditNote = campo(new plat::DBEdit(this), "EditNote", "NOTE");

    ButtonMostraInfoRiepilogo = pulsante(QStringLiteral("Mostra info di riepilogo"), "ButtonMostraInfoRiepilogo");
    ButtonVerificaCongrProgmagApe =
        pulsante(QStringLiteral("Verifica congruenza progmag-ape"), "ButtonVerificaCongrProgmagApe");
    ButtonVerificaCongrProgMagChiu =
        pulsante(QStringLiteral("Verifica congruenza progmag-chiu"), "ButtonVerificaCongrProgMagChiu");
    ButtonRiversaProgmagAPE = pulsante(QStringLiteral("Riversa progmag su APE"), "ButtonRiversaProgmagAPE");
    CheckNegativi = new QCheckBox(QStringLiteral("Riversa anche negativi"), this);
    CheckNegativi->setObjectName(QStringLiteral("CheckNegativi"));
    ButtonRiversaAPEProgmag = pulsante(QStringLiteral("Riversa APE su progmag"), "ButtonRiversaAPEProgmag");
    ButtonEliminaProgmag = pulsante(QStringLiteral("Elimina progmag"), "ButtonEliminaProgmag");
    ButtonEliminaAPE = pulsante(QStringLiteral("Elimina APE"), "ButtonEliminaAPE");
    ButtonEliminaCHIU = pulsante(QStringLiteral("Elimina CHIU"), "ButtonEliminaCHIU");
    ButtonAllineaProgmagChiuSucc =
        pulsante(QStringLiteral("Allinea progmag con CHIU esercizio successivo"), "ButtonAllineaProgmagChiuSucc");
    ButtonAllineaChiuProgmagPrec =
        pulsante(QStringLiteral("Allinea CHIU con progmag esercizio precedente"), "ButtonAllineaChiuProgmagPrec");
    ButtonTravasoUbicazioni =
        pulsante(QStringLiteral("Travaso ubicazioni da IDAPERTURA a IDAPERTURA"), "ButtonTravasoUbicazioni");
    ButtonCheckChiuApe = pulsante(QStringLiteral("Check chiusura apertura"), "ButtonCheckChiuApe");
    ButtonCheckChiuApeConRicalcolo =
        pulsante(QStringLiteral("Check chiusura apertura con ricalcolo"), "ButtonCheckChiuApeConRicalcolo");
    ButtonChiudi = pulsante(QStringLiteral("Chiudi"), "ButtonChiudi");
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);

    auto* campi = new QGridLayout;
    const std::pair<QPushButton*, QWidget*> righe[] = {{ButtonID, EditIDApertura},
                                                        {ButtonDataApertura, EditDataDataApertura},
                                                        {ButtonDataChiusuraColl, EditDataChiusura},
                                                        {ButtonNote, EditNote}};
    int r = 0;
    for (const auto& [b, e] : righe) {
        campi->addWidget(b, r, 0, Qt::AlignLeft);
        // The index moves on only here, after both widgets of the pair have used it, so that
        // caption and field share a row.
        campi->addWidget(e, r++, 1);
    }
    auto* sinistra = new QVBoxLayout;
    // Stretch 3 here against 2 for the memo: of the spare height, the grid takes three fifths and
    // the log two fifths.
    sinistra->addWidget(GridChiusure, 3);
    sinistra->addLayout(campi);
    sinistra->addWidget(MemoLog, 2);

    auto* destra = new QVBoxLayout;
    destra->addWidget(ButtonMostraInfoRiepilogo);
    destra->addWidget(ButtonVerificaCongrProgmagApe);
    destra->addWidget(ButtonVerificaCongrProgMagChiu);
    auto* riversa = new QHBoxLayout;
    riversa->addWidget(ButtonRiversaProgmagAPE, 1);
    riversa->addWidget(CheckNegativi);
    destra->addLayout(riversa);
    for (QPushButton* b : {ButtonRiversaAPEProgmag, ButtonEliminaProgmag, ButtonEliminaAPE, ButtonEliminaCHIU,
                           ButtonAllineaProgmagChiuSucc, ButtonAllineaChiuProgmagPrec, ButtonTravasoUbicazioni,
                           ButtonCheckChiuApe, ButtonCheckChiuApeConRicalcolo})
        destra->addWidget(b);
    destra->addStretch(1);
    destra->addWidget(ButtonChiudi);

    auto* h = new QHBoxLayout(this);
    h->addLayout(sinistra, 1);
    h->addLayout(destra);

    // One command at a time: a click that reaches a busy window does nothing.
    finestra_elaborazione::CollegaComandi<TChiusureStoricoForm>(this, inCorso_,
                                                                {
                                                                    {ButtonMostraInfoRiepilogo, &TChiusureStoricoForm::ButtonMostraInfoRiepilogoClick},
                                                                    {ButtonVerificaCongrProgmagApe, &TChiusureStoricoForm::ButtonVerificaCongrProgmagApeClick},
                                                                    {ButtonVerificaCongrProgMagChiu, &TChiusureStoricoForm::ButtonVerificaCongrProgMagChiuClick},
                                                                    {ButtonRiversaProgmagAPE, &TChiusureStoricoForm::ButtonRiversaProgmagAPEClick},
                                                                    {ButtonRiversaAPEProgmag, &TChiusureStoricoForm::ButtonRiversaAPEProgmagClick},
                                                                    {ButtonEliminaProgmag, &TChiusureStoricoForm::ButtonEliminaProgmagClick},
                                                                    {ButtonEliminaAPE, &TChiusureStoricoForm::ButtonEliminaAPEClick},
                                                                    {ButtonEliminaCHIU, &TChiusureStoricoForm::ButtonEliminaCHIUClick},
                                                                    {ButtonAllineaProgmagChiuSucc, &TChiusureStoricoForm::ButtonAllineaProgmagChiuSuccClick},
                                                                    {ButtonAllineaChiuProgmagPrec, &TChiusureStoricoForm::ButtonAllineaChiuProgmagPrecClick},
                                                                    {ButtonTravasoUbicazioni, &TChiusureStoricoForm::ButtonTravasoUbicazioniClick},
                                                                    {ButtonCheckChiuApe, &TChiusureStoricoForm::ButtonCheckChiuApeClick},
                                                                    {ButtonCheckChiuApeConRicalcolo, &TChiusureStoricoForm::ButtonCheckChiuApeConRicalcoloClick},
                                                                    {ButtonChiudi, &TChiusureStoricoForm::ButtonChiudiClick},
                                                                });
    // The summaries and the plain check only read; the repairs, the check
    // that recalculates and the location transfer write.
    ComandiScrittura({ButtonRiversaProgmagAPE, ButtonRiversaAPEProgmag, ButtonEliminaProgmag, ButtonEliminaAPE,
                      ButtonEliminaCHIU, ButtonAllineaProgmagChiuSucc, ButtonAllineaChiuProgmagPrec,
                      ButtonTravasoUbicazioni, ButtonCheckChiuApeConRicalcolo});
    // Must stay after the grid, the edits and the data source are set up, because it opens the
    // query and the rows show at once.
    Inizializzazione();
}

// The child widgets are deleted by the base class after this body, so the grid and the edits are
// cut off from the data first. The open and close hooks capture this window and use the grid; they
// are removed before the query is closed, so that the close does not run them in a half-destroyed
// form. An exception leaving a destructor would end the program, hence the catch that drops it.
TChiusureStoricoForm::~TChiusureStoricoForm()
{
    GridChiusure->SetSorgenteDati(nullptr);
    QueryStoChiusure.beforeOpen = nullptr;
    QueryStoChiusure.beforeClose = nullptr;
    DataSourceChiusure.setDataSet(nullptr);
    try {
        QueryStoChiusure.close();
    } catch (...) {
    }
}

TDataModuleWarf* TChiusureStoricoForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

QList<QWidget*> TChiusureStoricoForm::comandi() const
{
    return {ButtonMostraInfoRiepilogo, ButtonVerificaCongrProgmagApe, ButtonVerificaCongrProgMagChiu,
            ButtonRiversaProgmagAPE,   CheckNegativi,                 ButtonRiversaAPEProgmag,
            ButtonEliminaProgmag,      ButtonEliminaAPE,              ButtonEliminaCHIU,
            ButtonAllineaProgmagChiuSucc, ButtonAllineaChiuProgmagPrec, ButtonTravasoUbicazioni,
            ButtonCheckChiuApe,        ButtonCheckChiuApeConRicalcolo, ButtonChiudi,
            GridChiusure};
}

// inCorso_ is the flag handed to CollegaComandi in the constructor. Refusing to close while it is
// set keeps the window alive under a command that is still processing events.
bool TChiusureStoricoForm::canClose() { return !inCorso_; }

void TChiusureStoricoForm::onClose(plat::CloseAction& action)
{
    // The grid's layout is kept as its query closes.
    try {
        // The beforeClose hook is still in place here, unlike in the destructor, which removes it
        // before its own close; this is therefore the close that stores the grid's layout. A
        // failure is dropped so that the window can still be closed.
        QueryStoChiusure.close();
    } catch (const std::exception&) {
    }
    TFinestraModulo::onClose(action);
}

// Prepares the grid, then the query and its hooks, then joins the two, and only then opens. The
// hooks must be set before apriGriglia, since the first opening already needs them to load the
// grid's layout.
void TChiusureStoricoForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    setCaption(QStringLiteral("Storico chiusure - Ditta: ") + ctx->Ditta);

    GridChiusure->CodiceProgetto = dm->CodiceProgetto;
    GridChiusure->SetSituazione(dm->SitGridChiusureStorico);
    GridChiusure->Utente = ctx->NumUtente;
    GridChiusure->NomeTabella = QStringLiteral("APERTUREMAG");
    GridChiusure->TabellaPiccola = true;
    GridChiusure->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridChiusure->Ditta = ctx->Ditta;
    // True while the grid is running a search. It is a shared pointer because four lambdas use it
    // and all of them outlive this function.
    auto ricerca = std::make_shared<bool>(false);
    GridChiusure->OnInizioRicerca = [ricerca](TZynGrid&) { *ricerca = true; };
    GridChiusure->OnFineRicerca = [ricerca](TZynGrid&) { *ricerca = false; };
    // The warehouse is bound; the grid adds its sort to the text, so every
    // opening starts again from the list's own text.
    const QString sql = QStringLiteral("SELECT * FROM APERTUREMAG WHERE MAGAZZINO = :MAGAZZINO");
    QueryStoChiusure.setDatabase(&ctx->IBDatabase1);
    QueryStoChiusure.setTransaction(&ctx->IBTransaction1);
    QueryStoChiusure.setSql(sql);
    QueryStoChiusure.beforeOpen = [this, ricerca, sql](plat::Dataset&) {
        // An opening made by the grid's own search keeps the text the search has set; resetting it
        // here would throw the search away.
        if (*ricerca) return;
        QueryStoChiusure.setSql(sql);
        GridChiusure->SQLIniziale = QStringList{sql};
        GridChiusure->CaricaAspettoGriglia();
    };
    QueryStoChiusure.beforeClose = [this, ricerca](plat::Dataset&) {
        // Nothing is saved for the closes made during a search, nor when the query is not open, as
        // on the very first call of apriGriglia, which closes before it opens.
        if (!*ricerca && QueryStoChiusure.active()) GridChiusure->SalvaAspettoGriglia();
    };
    GridChiusure->SetSorgenteDati(&QueryStoChiusure);

    // These two codes are read once and serve the summary and the two congruence commands for as
    // long as the window lives. The checks read them again through causaleImpostata.
    CausaleChiusura = dm->ValoreTabX(QStringLiteral("CausaleChiusura"), false).trimmed();
    CausaleApertura = dm->ValoreTabX(QStringLiteral("CausaleApertura"), false).trimmed();
    apriGriglia();
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitChiusureStoricoForm;
}

// Closes, binds the current warehouse and opens again, so that a further call would list the
// warehouse current at that moment. On failure the user is told and the query may stay closed;
// Selezionata allows for that by returning an empty record.
void TChiusureStoricoForm::apriGriglia()
{
    try {
        QueryStoChiusure.close();
        QueryStoChiusure.setParam(QStringLiteral("MAGAZZINO"), DM()->MagazzinoCorrente.toInt());
        QueryStoChiusure.open();
    } catch (const std::exception& e) {
        fallimento(QStringLiteral("Errore interno durante l'apertura della tabella"), e);
    }
}

void TChiusureStoricoForm::ButtonChiudiClick() { close(); }

// The selected row as a value, detached from the query. With the query closed or without rows the
// record comes back untouched, which controlliCheck recognises by a warehouse of 0. A NULL date
// stays an invalid QDate, so callers must test isValid or bind it through dataOVuota.
AperturaMagazzino TChiusureStoricoForm::Selezionata() const
{
    AperturaMagazzino a;
    // The query's accessors are not const; the cast only serves to read the current row.
    auto& q = const_cast<plat::Query&>(QueryStoChiusure);
    if (!q.active() || q.isEmpty()) return a;
    a.magazzino = q.fieldByName(QStringLiteral("MAGAZZINO")).asInteger();
    a.id = q.fieldByName(QStringLiteral("IDAPERTURA")).asInteger();
    plat::Field& ape = q.fieldByName(QStringLiteral("DATAAPERTURA"));
    if (!ape.isNull()) a.apertura = ape.asDate();
    plat::Field& chi = q.fieldByName(QStringLiteral("DATACHIUSURACOLLEGATA"));
    if (!chi.isNull()) a.chiusura = chi.asDate();
    return a;
}

// Reads a causal code afresh. A failed read gives an empty string, the same as a code that is not
// set, so controlliCheck stops in both cases.
QString TChiusureStoricoForm::causaleImpostata(const QString& nome)
{
    try {
        return Contesto()->ValoreTabX(nome, false).trimmed();
    } catch (const std::exception&) {
        return QString();
    }
}

// Writes the full detail to the memo and shows the short cause in a message box. The box waits for
// the user, so callers that opened a transaction call this after it has ended.
void TChiusureStoricoForm::fallimento(const QString& testo, const std::exception& e)
{
    MemoLog->appendPlainText(QStringLiteral("Elaborazione fallita:"));
    MemoLog->appendPlainText(finestra_elaborazione::Dettaglio(e));
    errore(TestoErrore(testo, finestra_elaborazione::CausaErrore(e)), this);
}

// Runs a counting statement in the caller's transaction, so that several counts made with the same
// one belong together. The value is the first column of the first row; no row or a NULL gives 0.
qint64 TChiusureStoricoForm::conta(plat::Transaction& tr, const QString& sql, const ParametriSql& p)
{
    plat::Statement s(&Contesto()->IBDatabase1, &tr);
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    const qint64 n = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asInt64();
    s.close();
    return n;
}

namespace {
const QString kProgressivi =
    QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP");
// DATA is compared by equality, so a missing date, bound as NULL, matches no movement and the
// count is 0.
const QString kMovimenti =
    QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE = :CAU AND DATA = :DATA");
// Counts the progressives for which no movement of that causal and date exists for the same
// article. COALESCE makes a NULL extension equal to an empty one; without it a NULL would match
// nothing and the article would be counted as missing.
const QString kProgressiviSenzaMovimento = QStringLiteral(
    "SELECT COUNT(*) FROM PROGMAG P WHERE P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP AND NOT EXISTS (SELECT 1 FROM "
    "MOVMAG M WHERE M.MAGAZZINO = :MAG AND M.CAUSALE = :CAU AND M.DATA = :DATA AND M.CODICEARTICOLO = P.CODICE AND "
    "COALESCE(M.ESTENSIONECODICEART, '') = COALESCE(P.ESTENSIONE, ''))");
// The opposite direction. It counts movement rows, not articles: two movements of an article
// without a progressive add 2.
const QString kMovimentiSenzaProgressivo = QStringLiteral(
    "SELECT COUNT(*) FROM MOVMAG M WHERE M.MAGAZZINO = :MAG AND M.CAUSALE = :CAU AND M.DATA = :DATA AND NOT EXISTS "
    "(SELECT 1 FROM PROGMAG P WHERE P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP AND P.CODICE = M.CODICEARTICOLO AND "
    "COALESCE(P.ESTENSIONE, '') = COALESCE(M.ESTENSIONECODICEART, ''))");
} // namespace

// Runs without a question and without refusing an incomplete row: a missing date simply gives 0
// movements. Both causal codes are the ones read at start.
void TChiusureStoricoForm::ButtonMostraInfoRiepilogoClick()
{
    const AperturaMagazzino a = Selezionata();
    MemoLog->clear();
    const ParametriSql chiave{{QStringLiteral("MAG"), a.magazzino}, {QStringLiteral("IDAP"), a.id}};
    qint64 ape = 0, chi = 0, prog = 0;
    {
        // One snapshot for the three counts, ended once they are read: the
        // summary stays shown, nothing of it open.
        TransazioneComando lettura(Contesto()->IBDatabase1);
        // An opening without a linked closing date has no closing movements.
        ape = conta(lettura.tr, kMovimenti,
                    {{QStringLiteral("MAG"), a.magazzino},
                     {QStringLiteral("CAU"), CausaleApertura},
                     {QStringLiteral("DATA"), dataOVuota(a.apertura)}});
        chi = conta(lettura.tr, kMovimenti,
                    {{QStringLiteral("MAG"), a.magazzino},
                     {QStringLiteral("CAU"), CausaleChiusura},
                     {QStringLiteral("DATA"), dataOVuota(a.chiusura)}});
        prog = conta(lettura.tr, kProgressivi, chiave);
    }
    MemoLog->appendPlainText(QStringLiteral("Totale record ") + CausaleApertura + QStringLiteral(" collegati: ") +
                             QString::number(ape));
    MemoLog->appendPlainText(QStringLiteral("Totale record ") + CausaleChiusura + QStringLiteral(" collegati: ") +
                             QString::number(chi));
    MemoLog->appendPlainText(QStringLiteral("Totale record in progmag collegati: ") + QString::number(prog));
}

// Compares the progressives of the selected opening with the movements of one causal on one date,
// in both directions, by presence and not by quantity. With progressives for X and Y and movements
// for Y, Z and Z it reports 2 progressives, 3 movements, 1 progressive without movement and 2
// movements without progressive.
void TChiusureStoricoForm::congruenza(const QString& causale, const QDate& data)
{
    const AperturaMagazzino a = Selezionata();
    // The order of this list matters: the calls below pick the entries by position, 0 warehouse, 1
    // opening, 2 causal, 3 date, so that each statement receives just the parameters it names.
    const ParametriSql p{{QStringLiteral("MAG"), a.magazzino},
                         {QStringLiteral("IDAP"), a.id},
                         {QStringLiteral("CAU"), causale},
                         {QStringLiteral("DATA"), dataOVuota(data)}};
    qint64 prog = 0, mov = 0, progSenza = 0, movSenza = 0;
    {
        // As the summary's: one snapshot, ended once the counts are read.
        TransazioneComando lettura(Contesto()->IBDatabase1);
        prog = conta(lettura.tr, kProgressivi, {p[0], p[1]});
        mov = conta(lettura.tr, kMovimenti, {p[0], p[2], p[3]});
        progSenza = conta(lettura.tr, kProgressiviSenzaMovimento, p);
        movSenza = conta(lettura.tr, kMovimentiSenzaProgressivo, p);
    }
    // Cleared only now: if a count throws, the memo keeps what it showed before.
    MemoLog->clear();
    MemoLog->appendPlainText(QStringLiteral("Totale record progmag: ") + QString::number(prog));
    MemoLog->appendPlainText(QStringLiteral("Totale record ") + causale + QStringLiteral(": ") + QString::number(mov));
    MemoLog->appendPlainText(QStringLiteral("Totale record in progmag ma non in ") + causale + QStringLiteral(": ") +
                             QString::number(progSenza));
    MemoLog->appendPlainText(QStringLiteral("Totale record in ") + causale + QStringLiteral(" ma non in progmag: ") +
                             QString::number(movSenza));
}

void TChiusureStoricoForm::ButtonVerificaCongrProgmagApeClick()
{
    // Opening movements are recognised by the opening date. If that is missing, every progressive
    // of the opening is reported as having no movement.
    congruenza(CausaleApertura, Selezionata().apertura);
}

void TChiusureStoricoForm::ButtonVerificaCongrProgMagChiuClick()
{
    const AperturaMagazzino a = Selezionata();
    // Without a linked closing date there are no closing movements to compare, so the command
    // stops here and does not report every progressive as unmatched.
    if (!a.chiusura.isValid()) {
        MemoLog->clear();
        informazione(QStringLiteral("Nessuna data chiusura collegata"), this);
        return;
    }
    congruenza(CausaleChiusura, a.chiusura);
}

// Collects what both checks need and refuses at the first thing missing, with a single warning.
// The order matters: the dates are looked at only once a row is known to be selected. The output
// arguments are filled even when the result is false, so callers must use them only after true.
bool TChiusureStoricoForm::controlliCheck(AperturaMagazzino& a, QString& chiusura, QString& apertura)
{
    a = Selezionata();
    QString avv;
    chiusura = causaleImpostata(QStringLiteral("CausaleChiusura"));
    apertura = causaleImpostata(QStringLiteral("CausaleApertura"));
    if (a.magazzino == 0)
        avv = QStringLiteral("Nessun record selezionato");
    else if (!a.apertura.isValid())
        avv = QStringLiteral("Il record selezionato non ha una data apertura");
    else if (!a.chiusura.isValid())
        avv = QStringLiteral("Il record selezionato non ha una data chiusura collegata");
    else if (chiusura.isEmpty())
        avv = QString::fromUtf8("Non è impostata la causale di chiusura");
    else if (apertura.isEmpty())
        avv = QString::fromUtf8("Non è impostata la causale di apertura");
    if (avv.isEmpty()) return true;
    avviso(avv, this);
    return false;
}

// The opening that comes just before the given one by date, whatever its id. With openings on 1
// January 2022, 2023 and 2024, the one of 2024 yields 2023. The strict comparison keeps the
// opening from finding itself, and rows with a NULL opening date are not found. The first opening
// of a warehouse has none, and the result is then empty.
std::optional<AperturaMagazzino> TChiusureStoricoForm::precedentePerData(plat::Transaction& tr,
                                                                        const AperturaMagazzino& a)
{
    plat::Statement s(&Contesto()->IBDatabase1, &tr);
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATAAPERTURA, DATACHIUSURACOLLEGATA FROM APERTUREMAG "
                                     "WHERE MAGAZZINO = :MAG AND DATAAPERTURA < :APE ORDER BY DATAAPERTURA DESC"),
                      {{QStringLiteral("MAG"), a.magazzino}, {QStringLiteral("APE"), a.apertura}});
    s.execQuery();
    std::optional<AperturaMagazzino> p;
    if (!s.eof()) {
        // Both dates start invalid and are filled only when the column is not NULL.
        p = AperturaMagazzino{a.magazzino, s.field(0).asInteger(), {}, {}};
        if (!s.field(1).isNull()) p->apertura = s.field(1).asDate();
        if (!s.field(2).isNull()) p->chiusura = s.field(2).asDate();
    }
    s.close();
    return p;
}

// Checks the row, asks, then runs. The question comes before eseguiCheck opens its transaction, so
// that nothing is held while the user decides.
void TChiusureStoricoForm::ButtonCheckChiuApeClick()
{
    AperturaMagazzino a;
    QString chiusura, apertura;
    if (!controlliCheck(a, chiusura, apertura)) return;
    if (!conferma(QStringLiteral("Avviare il check?"), this)) return;
    eseguiCheck(a, chiusura, apertura);
}

// Runs the comparison and gathers the report in a list, writing it to the memo only after the
// whole result has been read. The transaction lives inside the try block, so it has ended before
// any message is shown, on failure too.
void TChiusureStoricoForm::eseguiCheck(const AperturaMagazzino& a, const QString& chiusura, const QString& apertura)
{
    TElaborazioneFasi f(this, nullptr, 0);
    f.OnAvanza = OnAvanza;
    f.BloccaComandi(comandi());
    f.Mostra(QStringLiteral("Check in corso"));
    MemoLog->clear();
    QStringList righe;
    int discrepanze = 0;
    try {
        TransazioneComando lettura(Contesto()->IBDatabase1, false);
        const auto prec = precedentePerData(lettura.tr, a);
        plat::Statement s(&Contesto()->IBDatabase1, &lettura.tr);
        // Stock and average price of the previous period are compared with closing movements,
        // initial values and opening movements. Missing counterparts count as 0: stock 10 with no
        // closing movement differs by 10. Prices matter only when the stock is not 0: 2.50 against
        // 2.65 is listed, 2.50 against 2.55 is not. Movement prices are weighted by quantity, a
        // zero quantity weighing 1: 10 at 2.00 plus 0 at 5.00 gives 25 / 11 = 2.273. Articles
        // without a progressive in the previous period are not listed.
        ImpostaIstruzione(s, kCheck,
                          {{QStringLiteral("MAG"), a.magazzino},
                           {QStringLiteral("PREC"), prec ? prec->id : 0},
                           {QStringLiteral("IDAP"), a.id},
                           {QStringLiteral("CAUCHI"), chiusura},
                           {QStringLiteral("CHI"), a.chiusura},
                           {QStringLiteral("CAUAPE"), apertura},
                           {QStringLiteral("APE"), a.apertura}});
        for (s.execQuery(); !s.eof(); s.next()) {
            ConfrontoCheck c;
            c.codice = s.field(0).asString();
            c.estensione = s.field(1).asString();
            c.chiusura = {s.field(2).asFloat(), s.field(3).asFloat()};
            // Reads a group of three columns: a presence flag, the quantity, the price. The flag
            // is needed because the statement turns a missing row into zeros; an empty optional
            // keeps "no row" apart from "a row with 0".
            auto controparte = [&](int i) -> std::optional<ConfrontoCheck::Valori> {
                if (s.field(i).asInteger() == 0) return std::nullopt;
                return ConfrontoCheck::Valori{s.field(i + 1).asFloat(), s.field(i + 2).asFloat()};
            };
            // Columns 0 to 3 hold article, extension, quantity and price of the closing
            // progressive; the three groups then start at 4, 7 and 10. A change to the statement's
            // column list must be carried over here.
            c.movimentoChiusura = controparte(4);
            c.progressivoApertura = controparte(7);
            c.movimentoApertura = controparte(10);
            righe << RigheConfrontoCheck(c);
            // Counts articles, while righe may hold several lines for one article.
            ++discrepanze;
        }
        s.close();
    } catch (const std::exception& e) {
        f.Nascondi();
        fallimento(QStringLiteral("Errore interno durante il check"), e);
        return;
    }
    if (discrepanze == 0) {
        MemoLog->appendPlainText(QStringLiteral("Nussuna discrepanza rilevata"));
    } else {
        MemoLog->appendPlainText(QStringLiteral("Rilevate discrepanze"));
        for (const QString& r : righe) MemoLog->appendPlainText(r);
    }
    // The progress window goes and the commands are enabled again before the final message, which
    // waits for the user.
    f.Nascondi();
    f.SbloccaComandi();
    informazione(QStringLiteral("Check terminato"), this);
}

// Writes to the database, so it first requires the permission to modify, and its question has No
// preselected.
void TChiusureStoricoForm::ButtonCheckChiuApeConRicalcoloClick()
{
    if (!ModificaConsentita()) return;
    AperturaMagazzino a;
    QString chiusura, apertura;
    if (!controlliCheck(a, chiusura, apertura)) return;
    if (!conferma(QStringLiteral("Avviare il ricalcolo?"), this, TPredefinito::No)) return;
    // False means that the periods were not rebuilt, so the check is not offered. After true, the
    // check reads the selected row and the causal codes again on its own.
    if (!ricalcoloPrecedente(a)) return;
    // The check of the recalculated periods, with its own question.
    ButtonCheckChiuApeClick();
}

// Rebuilds the stock of the period before the selected opening from its movements, then makes the
// result the initial stock of the selected opening. Four steps in fixed order: reset the previous
// period, recalculate it, clear the opening's initial values, fill them. Each one relies on what
// the steps before it wrote in the same transaction. True only after the commit.
bool TChiusureStoricoForm::ricalcoloPrecedente(const AperturaMagazzino& a)
{
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // As the repairs': the warehouse is held from before the reads to the
    // commit, so that no movement of it is written (and no closing runs)
    // while the progressives are rebuilt from its movements.
    std::unique_ptr<TPresaChiusura> presa = finestra_elaborazione::PresaChiusura(db, a.magazzino, this);
    // Without the hold nothing has been opened or changed yet, so leaving here needs no clean-up.
    if (!presa) return false;
    TElaborazioneFasi f(this, MemoLog, 0);
    f.OnAvanza = OnAvanza;
    f.BloccaComandi(comandi());
    f.Mostra(QStringLiteral("Inizializzazione"));
    // The whole recalculation is one transaction: any failure leaves both
    // periods as they were.
    TransazioneComando comando(db);
    plat::Transaction& tr = comando.tr;
    // The transaction and the hold end before a message that ends the
    // command (a refusal, a failure), so that neither waits with it.
    auto termina = [&] {
        // The transaction ends first and the hold after it. In the reverse order another user
        // could write movements of the warehouse while this work is still open.
        comando.Termina();
        presa.reset();
    };
    std::optional<AperturaMagazzino> p;
    try {
        p = precedentePerData(tr, a);
    } catch (const std::exception& e) {
        f.Nascondi();
        termina();
        fallimento(QStringLiteral("Errore interno durante l'elaborazione"), e);
        return false;
    }
    // Without an earlier opening there is no stock to rebuild or to carry over.
    if (!p) {
        f.Nascondi();
        termina();
        avviso(QStringLiteral("Non è stata trovata la chiusura precedente"), this);
        return false;
    }
    // The opening date is the start of the period to recalculate, so the work cannot go on without
    // it.
    if (!p->apertura.isValid()) {
        f.Nascondi();
        termina();
        avviso(QStringLiteral("La chiusura precedente non ha la data di apertura"), this);
        return false;
    }
    MemoLog->clear();
    TAmbitoScrittura ambito(db, tr);
    // Runs one step: shows and logs its title, then calls the work. True means go on. False has
    // two sources: an exception, in which case everything has already been ended and reported
    // here, or the work itself returning false, in which case nothing has been closed or said and
    // the caller must see to it. After false the caller has to return at once, since the
    // transaction may be gone.
    auto passo = [&](const QString& titolo, const QString& fallimento, const std::function<bool()>& lavoro) {
        f.Info().Label1->setText(titolo);
        f.Info().Label2->clear();
        f.Info().BarraProgresso->hide();
        f.Registra(titolo);
        // Lets the new title be painted before the work, which may keep the thread busy for long.
        TInfoElabForm::ElaboraEventi();
        // The texts are copied out of the exception so that ending the transaction and showing the
        // message take place after the handler, when the exception no longer exists.
        QString dettaglio, causa;
        try {
            return lavoro();
        } catch (const std::exception& e) {
            dettaglio = finestra_elaborazione::Dettaglio(e);
            causa = finestra_elaborazione::CausaErrore(e);
        }
        // Rolled back whole and the warehouse let go before the message:
        // nothing of the command waits with it.
        termina();
        // Log and message differ on purpose: the log receives the full detail, the message box
        // only the cause.
        f.Registra(fallimento);
        f.Registra(dettaglio);
        f.Nascondi();
        errore(TestoErrore(fallimento, causa), this);
        return false;
    };
    const ParametriSql precedente{{QStringLiteral("MAG"), a.magazzino}, {QStringLiteral("IDAP"), p->id}};
    if (!passo(QStringLiteral("Reset PROGMAG di chiusura"), QStringLiteral("Reset PROGMAG di chiusura fallito:"), [&] {
            // The reset comes before the recalculation, so that an article the recalculation does
            // not touch is not left with its former totals.
            ambito.Esegui(TestoAzzeramentoProgressivi(), precedente);
            return true;
        }))
        return false;
    // Tells a cancelled run from a failed one, as passo returns false for both.
    bool annullato = false;
    if (!passo(QStringLiteral("Ricalcolo PROGMAG di chiusura"), QStringLiteral("Ricalcolo PROGMAG di chiusura fallito:"),
               [&] {
                   QStringList codici, estensioni;
                   // The period runs from the previous opening's date to the closing date linked
                   // to the selected one. If the previous opening is of 1 January 2023 and the
                   // linked closing of 31 December 2023, the articles of that year are gathered,
                   // under the previous opening's id.
                   ArticoliDelPeriodo(db, tr, a.magazzino, p->id, p->apertura, a.chiusura, codici, estensioni);
                   TRicalcoloProgMag motore(nullptr, ctx, &tr);
                   motore.ImpostaPeriodo(a.magazzino, p->id, QDateTime(p->apertura, QTime(0, 0)),
                                         QDateTime(a.chiusura, QTime(0, 0)));
                   f.MostraAvanzamento();
                   f.Info().ButtonAnnulla->hide();
                   // The articles are worked through with the progress bar; false means that the
                   // run was cancelled, and the step then returns false without an exception.
                   annullato = !RicalcolaArticoli(f, motore, codici, estensioni);
                   return !annullato;
               })) {
        // After a failure passo has already hidden the window; after a cancel it is still shown.
        // The transaction has not been committed and ends as comando goes out of scope, before the
        // hold, which was declared earlier.
        if (annullato) f.Nascondi();
        return false;
    }
    // Clears the initial values of all the articles of the opening, because the next step touches
    // only those with stock above 0. An article that had an initial stock of 5 and is now
    // recalculated to 0 would otherwise keep the 5.
    if (!passo(QStringLiteral("Reset PROGMAG di apertura"), QStringLiteral("Reset PROGMAG di apertura fallito:"), [&] {
            ambito.Esegui(QStringLiteral("UPDATE PROGMAG SET GIACENZAINIZIALE = 0, PREZZOMEDIOINIZIALE = 0, "
                                         "QUANTITADIFETT = 0 WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP"),
                          {{QStringLiteral("MAG"), a.magazzino}, {QStringLiteral("IDAP"), a.id}});
            return true;
        }))
        return false;
    if (!passo(QStringLiteral("Valorizzazione PROGMAG di apertura"),
               QStringLiteral("Valorizzazione PROGMAG di apertura fallita"), [&] {
                   // Carries over the articles whose recalculated stock is above 0; zero and
                   // negative stocks are left out. Stock 12 at an average of 3.40 becomes initial
                   // stock 12 at 3.40. A progressive already present in the opening has only these
                   // two values updated, while a missing one is inserted with a new id, the
                   // opening date, and the reorder levels, location and faulty quantity of the
                   // previous period.
                   ambito.Esegui(kValorizzazioneApertura,
                                 {{QStringLiteral("MAG"), a.magazzino},
                                  {QStringLiteral("PREC"), p->id},
                                  {QStringLiteral("IDAP"), a.id},
                                  {QStringLiteral("APE"), a.apertura}});
                   ambito.Conferma();
                   // The commit is part of the step, so that an error raised by it is logged and
                   // reported like any other failure of the command.
                   tr.commit();
                   return true;
               }))
        return false;
    // Committed: the hold is let go before the check's question.
    termina();
    f.Nascondi();
    return true;
}

// Needs the permission to modify. The transfer window is a local object: showModal returns when it
// is closed, and it is destroyed right after.
void TChiusureStoricoForm::ButtonTravasoUbicazioniClick()
{
    if (!ModificaConsentita()) return;
    TTravasoUbicForm w(SlotDataModule, this);
    w.setWindowIcon(windowIcon());
    w.showModal();
}

// Ties the StoricoAperture name to a function that builds this window, so that other code can open
// it through the registry without knowing the class. It has to be called before the first such
// request.
void RegistraStoricoAperture()
{
    RegistraApertura(Finestre::StoricoAperture, [](TRichiestaApertura& r) {
        TChiusureStoricoForm w(r.SlotModulo, r.Padre);
        // The parent may be null; the icon is then left as it is.
        if (r.Padre) w.setWindowIcon(r.Padre->windowIcon());
        w.showModal();
    });
}

} // namespace warf
