/*
 * Shows one customer or supplier row read-only, with codes turned into descriptions, and can copy
 * the row to the clipboard or paste it as a new record. The constructor builds one grid for both
 * kinds and hides what suppliers do not use. After that, data change and scroll signals lead to
 * rigaCambiata, which fills some labels from lists in memory and restarts a timer for each
 * description that needs a query. TabX and the data source must be set before Inizializza, which
 * loads those lists and shows the current row. The paste and the withholding-tax button write
 * through scriviRiga and then reopen the list.
 */
#include "parties/pages/ClientiPagina1Edit1.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/ui/script/FormaXFScript.h"
#include "parties/data/SchemaCliFor.h"
#include "parties/dm/DMCliForF.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/qr/QrCode.h"
#include "platform/ui/Messages.h"
#include "parties/ritenute/DaRitAccForm.h"

namespace warf {

namespace {

// The columns a paste writes after CODICE, in this order.
const char* const kColonneIncolla[] = {
    "CONTO", "RAGSOC", "DESCRIZIONESINTETICA", "NATURAGIURIDICA", "INDIRIZZO", "CAP", "CITTA", "PROVINCIA", "NAZIONE",
    "CODICEPAESE", "TIPOPAESE", "TELEFONO1", "TELEFONO2", "FAX", "PI", "CF", "PIESTERA", "CODICEPAGAMENTO",
    "CODICEBANCA", "AGENTE", "TIPOPREZZO", "PERCSCONTO", "ALLEGATOIVA", "MODELLO101", "NUMPROTLETTESIVA",
    "DATALETTESIVA", "NUMPROTINTLETTESIVA", "DATAREGLETTESIVA", "TIPOIVA", "CODIVAABITUALE", "SPESEINCASSO", "NOTE",
    "NUMEROFATTURE", "SALDO", "CONTROPARTITAABITUALE", "DATAULTIMOAGGIORNAMENTO", "DESCRIZIONEBANCA",
    "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE", "CLASSIFICAZIONE1", "CLASSIFICAZIONE2", "DRAGSOC1",
    "DINDIRIZZO1", "DCAP1", "DCITTA1", "DPROVINCIA1", "DNAZIONE1", "DCODICEPAESE1", "DTIPOPAESE1", "DRAGSOC2",
    "DINDIRIZZO2", "DCAP2", "DCITTA2", "DPROVINCIA2", "DNAZIONE2", "DCODICEPAESE2", "DTIPOPAESE2", "VETTOREABITUALE",
    "INFO1", "INFO2", "INFO3", "INFO4", "INFO5", "INFO6", "INFO7", "INFO8", "INFO9", "INFO10", "INFO11", "INFO12",
    "INFO13", "CIN", "EMAIL", "CODICEIBAN", "MAILFATTURAZIONE", "MAILORDINI", "NSBANCA", "CLIENTEDISABILITATO",
    "FIDOCONCESSO", "ZONA",
};
// The columns a paste of a supplier writes after CODICE (66), in this order.
const char* const kColonneIncollaFornito[] = {
    "CONTO", "RAGSOC", "DESCRIZIONESINTETICA", "NATURAGIURIDICA", "INDIRIZZO", "CAP", "CITTA", "PROVINCIA", "NAZIONE",
    "CODICEPAESE", "TIPOPAESE", "TELEFONO1", "TELEFONO2", "FAX", "PI", "CF", "PIESTERA", "CODICEPAGAMENTO",
    "CODICEBANCA", "ALLEGATOIVA", "MODELLO102", "CODIVAABITUALE", "NUMEROFATTURE", "SALDO", "CONTROPARTITAABITUALE",
    "DATAULTIMOAGGIORNAMENTO", "DESCRIZIONEBANCA", "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE",
    "ESISTERITENUTAACC", "CLASSIFICAZIONE1", "CLASSIFICAZIONE2", "DRAGSOC1", "DINDIRIZZO1", "DCAP1", "DCITTA1",
    "DPROVINCIA1", "DNAZIONE1", "DCODICEPAESE1", "DTIPOPAESE1", "DRAGSOC2", "DINDIRIZZO2", "DCAP2", "DCITTA2",
    "DPROVINCIA2", "DNAZIONE2", "DCODICEPAESE2", "DTIPOPAESE2", "NOTE", "INFO1", "INFO2", "INFO3", "INFO4", "INFO5",
    "INFO6", "INFO7", "INFO8", "INFO9", "INFO10", "INFO11", "CIN", "EMAIL", "CODICEIBAN", "MAILFATTURAZIONE",
    "MAILORDINI",
};
// Pasted values of these columns get their decimal comma turned into a point, so "12,5" is bound
// as "12.5". They stay text until the column check reads them as numbers.
const QStringList kDecimali = {QStringLiteral("PERCSCONTO"), QStringLiteral("SALDO"), QStringLiteral("INFO2"),
                               QStringLiteral("INFO6"), QStringLiteral("INFO7"), QStringLiteral("INFO8"),
                               QStringLiteral("FIDOCONCESSO")};
// Pasted values of these columns must read as day/month/year and are bound as dates. Text that is
// no valid date stops the whole paste.
const QStringList kDate = {QStringLiteral("DATALETTESIVA"), QStringLiteral("DATAREGLETTESIVA"),
                           QStringLiteral("DATAULTIMOAGGIORNAMENTO")};

// Serves both the invoice holder and the other subject, since both fields hold the CODICE of
// another CLIENTI row.
const char* const kSqlRagSoc = "SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE";

// One write of the page on the context's main transaction, committed
// retaining; a failure is rolled back, saved to "Errore.sql" and reported.
bool scriviRiga(TTabXForm* c, const QString& sql, const ParametriSql& p)
{
    try {
        // A transaction already open on the context is joined, so the commit below also makes
        // permanent any work still pending in it.
        c->IBTransaction1.startIfNeeded();
        plat::Statement s(&c->IBDatabase1, &c->IBTransaction1);
        ImpostaIstruzione(s, sql, p);
        s.execQuery();
        s.close();
        c->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception&) {
        // The statement lives inside the try block, so it is already destroyed when the rollback
        // runs. A rollback that fails in turn, for instance on a lost connection, is swallowed,
        // because otherwise neither the SQL would be saved nor the user told.
        try {
            c->IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
        SalvaErroreSql(sql, p);
        plat::messageDlg(QStringLiteral("Errore interno durante il salvataggio dei dati"), plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

} // namespace

// Widgets are placed by a running position (riga, col) that the helper lambdas move forward, so
// the order of the calls below is the layout of the page. Inserting or removing a field shifts
// what follows up to the next a_capo, and possibly the rows after it.
TFrameClientiPagina1Edit1::TFrameClientiPagina1Edit1(QWidget* parent, TTipoAnagrafica tipo)
    : plat::Frame(parent), Tipo(tipo)
{
    const bool fornitori = Fornitori();
    setObjectName(fornitori ? QStringLiteral("FrameFornitoPagina1Edit1") : QStringLiteral("FrameClientiPagina1Edit1"));
    SourceClienti.setObjectName(QStringLiteral("SourceClienti"));
    SourceClienti.setParent(this);
    SourceClienti.setAutoEdit(false);
    auto* g = new QGridLayout(this);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    int riga = 0, col = 0;
    // The grid has eight columns and wraps once they are used up. A plain caption and field take
    // two, so four pairs fill a row. The test comes after placing, so a row's spans must add up to
    // at most eight: a wider item would run past the last column instead of wrapping.
    auto avanza = [&](int n) {
        col += n;
        if (col >= 8) {
            col = 0;
            ++riga;
        }
    };
    const QString tabella = fornitori ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    // Adds a caption and a read-only field bound to a column, and returns the field for callers
    // that decode, hide or rename it. The width limit is 14 characters for one grid column, 28 for
    // two and 32 from three on, where 14 times the span would exceed the cap.
    auto dato = [&](const QString& didascalia, const char* colonna, int span = 1) {
        plat::DBEdit* e = CampoSolaLettura(this, &SourceClienti, QLatin1String(colonna));
        // A value shows whole: as wide as its column holds, up to what the
        // grid columns it spans can give.
        LarghezzaPerCaratteri(e, LunghezzaDichiarata(DichiaraSchemaCliFor, tabella, QLatin1String(colonna)),
                              std::min(32, 14 * span));
        g->addWidget(DidascaliaPiatta(didascalia, this), riga, col);
        g->addWidget(e, riga, col + 1, 1, span);
        avanza(1 + span);
        return e;
    };
    auto etichetta = [&](const char* nome, int span) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        g->addWidget(l, riga, col, 1, span);
        avanza(span);
        return l;
    };
    // Does nothing when the row has just wrapped by itself. After "Civico", for example, col is
    // already 0, so the call adds no blank row.
    auto a_capo = [&] {
        if (col) {
            col = 0;
            ++riga;
        }
    };
    EditCodice = dato(QStringLiteral("Codice"), "CODICE");
    QFont grassetto = EditCodice->font();
    grassetto.setBold(true);
    EditCodice->setFont(grassetto);
    dato(QStringLiteral("Creazione"), "DATACREAZIONE");
    StaticOpCreazione = etichetta("StaticOpCreazione", 2);
    a_capo();
    dato(QStringLiteral("Ultimo agg."), "DATAULTIMOAGGIORNAMENTO");
    StaticOpUltimoAgg = etichetta("StaticOpUltimoAgg", 2);
    a_capo();
    dato(QStringLiteral("Rag.Soc."), "RAGSOC", 5);
    a_capo();
    EditNaturaGiuridica = dato(QStringLiteral("Nat.Giur."), "NATURAGIURIDICA");
    StaticNaturaGiuridica = etichetta("StaticNaturaGiuridica", 4);
    a_capo();
    dato(QStringLiteral("Cognome"), "PFCOGNOME", 2);
    dato(QStringLiteral("Nome"), "PFNOME", 2);
    g->addWidget(DidascaliaPiatta(QStringLiteral("Tipo persona rit.acc."), this), riga, col);
    avanza(1);
    StaticTipoPersonaRitAcc = etichetta("StaticTipoPersonaRitAcc", 1);
    dato(QStringLiteral("Desc.Sint."), "DESCRIZIONESINTETICA");
    dato(QStringLiteral("P.I.Est"), "PIESTERA");
    dato(QStringLiteral("P.I."), "PI");
    dato(QStringLiteral("C.F."), "CF");
    dato(QStringLiteral("UK Reg.Num"), "UKCOMPANYREGNUM");
    dato(QStringLiteral("Indirizzo"), "INDIRIZZO", 3);
    dato(QStringLiteral("Civico"), "NUMEROCIVICO");
    a_capo();
    dato(QStringLiteral("CAP"), "CAP");
    dato(QStringLiteral("Città"), "CITTA");
    dato(QStringLiteral("Prov."), "PROVINCIA");
    dato(QStringLiteral("Sigla"), "CODICEPAESE");
    dato(QStringLiteral("Tipo"), "TIPOPAESE");
    dato(QStringLiteral("Nazione"), "NAZIONE");
    dato(QStringLiteral("Telefono 1"), "TELEFONO1");
    dato(QStringLiteral("Telefono 2"), "TELEFONO2");
    dato(QStringLiteral("FAX"), "FAX");
    dato(QStringLiteral("E-Mail"), "EMAIL", 3);
    a_capo();
    EditConto = dato(QStringLiteral("Conto"), "CONTO");
    StaticConto = etichetta("StaticConto", 2);
    EditControPartita = dato(QStringLiteral("ControPart.Abit."), "CONTROPARTITAABITUALE");
    StaticControPartita = etichetta("StaticControPartita", 2);
    EditCodicePagamento = dato(QStringLiteral("Pagamento"), "CODICEPAGAMENTO");
    StaticPagamento = etichetta("StaticPagamento", 2);
    QWidget* sconto = dato(QStringLiteral("% Sconto"), "PERCSCONTO");
    g->addWidget(DidascaliaPiatta(QStringLiteral("Sp.Incasso"), this), riga, col);
    avanza(1);
    EditSpeseIncasso = etichetta("EditSpeseIncasso", 1);
    a_capo();
    // The supplier row uses fixed column numbers and raises riga itself, which works because the
    // a_capo above leaves col at 0. The customer page skips the block, so its row numbers from
    // here on are one lower.
    if (fornitori) {
        // The two widgets are created and then hidden, not left out, because rigaCambiata writes
        // to EditSpeseIncasso for suppliers too.
        NascondiConDidascalia(sconto);
        NascondiConDidascalia(EditSpeseIncasso);
        CheckEsisteRitenutaAcc = new plat::DBCheckBox(QStringLiteral("Ritenuta d'acconto"), this);
        CheckEsisteRitenutaAcc->setDataSource(&SourceClienti);
        CheckEsisteRitenutaAcc->setDataField(QStringLiteral("ESISTERITENUTAACC"));
        CheckEsisteRitenutaAcc->setReadOnly(true);
        g->addWidget(CheckEsisteRitenutaAcc, riga, 0, 1, 2);
        ButtonDatiRitenuteAcconto = new QPushButton(QStringLiteral("Dati per ritenute d'&acconto"), this);
        ButtonDatiRitenuteAcconto->setObjectName(QStringLiteral("ButtonDatiRitenuteAcconto"));
        g->addWidget(ButtonDatiRitenuteAcconto, riga, 2, 1, 2);
        g->addWidget(DidascaliaPiatta(QStringLiteral("Regime fiscale"), this), riga, 4);
        StaticRegimeFiscale = new QLabel(this);
        StaticRegimeFiscale->setObjectName(QStringLiteral("StaticRegimeFiscale"));
        g->addWidget(StaticRegimeFiscale, riga, 5, 1, 3);
        ++riga;
        connect(ButtonDatiRitenuteAcconto, &QPushButton::clicked, this, [this] { ButtonDatiRitenuteAccontoClick(); });
    }
    dato(QStringLiteral("Banca"), "CODICEBANCA");
    dato(QStringLiteral("Banca"), "DESCRIZIONEBANCA", 3)->setObjectName(QStringLiteral("DBDESCRIZIONEBANCA"));
    a_capo();
    dato(QStringLiteral("ABI"), "CODICEBANCAABI");
    dato(QStringLiteral("CAB"), "CODICESPORTELLOCAB");
    dato(QStringLiteral("CIN"), "CIN");
    dato(QStringLiteral("CC"), "NCONTOCORRENTE");
    dato(QStringLiteral("Swift"), "SWIFT");
    dato(QStringLiteral("IBAN"), "CODICEIBAN", 2);
    a_capo();
    EditNsBanca = dato(QStringLiteral("Ns. Banca"), "NSBANCA");
    StaticDescrizioneNsBanca = etichetta("StaticDescrizioneNsBanca", 2);
    QWidget* zona = dato(QStringLiteral("Zona"), "ZONA");
    StaticZona = etichetta("StaticZona", 2);
    a_capo();
    // Like dato, but the check box carries its own caption and so takes a single cell. Its object
    // name is "DB" plus the column, such as DBBLOCCO.
    auto spunta = [&](const QString& testo, const char* colonna) {
        auto* c = new plat::DBCheckBox(testo, this);
        c->setDataSource(&SourceClienti);
        c->setDataField(QLatin1String(colonna));
        c->setReadOnly(true);
        c->setObjectName(QStringLiteral("DB") + QLatin1String(colonna));
        g->addWidget(c, riga, col);
        avanza(1);
        return c;
    };
    QWidget* blocco = spunta(QStringLiteral("Blocco"), "BLOCCO");
    QWidget* segnalazione = spunta(QStringLiteral("Segnalaz."), "SEGNALAZIONE");
    // Kept as members with the edit below, because rigaCambiata shows the pair only while the
    // row's SEGNALAZIONE is "1".
    LabelTestoSegnalazione = new QLabel(QStringLiteral("Testo segnalazione"), this);
    g->addWidget(LabelTestoSegnalazione, riga, col);
    avanza(1);
    EditTestoSegnalazione = new plat::DBEdit(this);
    EditTestoSegnalazione->setDataSource(&SourceClienti);
    EditTestoSegnalazione->setDataField(QStringLiteral("TESTOSEGNALAZIONE"));
    EditTestoSegnalazione->setReadOnly(true);
    // The three cells of this field are not counted with avanza. The a_capo that follows still
    // opens a new row, because col stands at 3 after the two check boxes and the caption.
    g->addWidget(EditTestoSegnalazione, riga, col, 1, 3);
    a_capo();
    EditIntestatarioFattura = dato(QStringLiteral("Intestatario fattura diverso"), "INTESTATARIOFATTURA");
    MemoRagSocIntestatario = etichetta("MemoRagSocIntestatario", 2);
    EditAltroSoggetto = dato(QStringLiteral("Altro soggetto"), "ALTROSOGGETTO");
    MemoRagSocAltroSoggetto = etichetta("MemoRagSocAltroSoggetto", 2);
    a_capo();
    QWidget* pec = dato(QStringLiteral("PEC (ft.el.)"), "PEC_PERFATTURAELETTRONICA", 3);
    QWidget* sdi = dato(QStringLiteral("SDI (ft.el.)"), "SDI_PERFATTURAELETTRONICA");
    QWidget* sede = spunta(QStringLiteral("Sede di destinazione merce"), "SEDEDIDESTINAZIONEMERCE");
    a_capo();
    // These widgets are hidden for suppliers but still exist, so the timers and rigaCambiata can
    // use their pointers without asking which kind the page shows.
    if (fornitori)
        for (QWidget* w : {zona, static_cast<QWidget*>(StaticZona), blocco, segnalazione,
                           static_cast<QWidget*>(LabelTestoSegnalazione), static_cast<QWidget*>(EditTestoSegnalazione),
                           static_cast<QWidget*>(EditIntestatarioFattura), static_cast<QWidget*>(MemoRagSocIntestatario),
                           static_cast<QWidget*>(EditAltroSoggetto), static_cast<QWidget*>(MemoRagSocAltroSoggetto), pec,
                           sdi, sede})
            NascondiConDidascalia(w);
    auto* note = new plat::DBMemo(this);
    note->setDataSource(&SourceClienti);
    note->setDataField(QStringLiteral("NOTE"));
    note->setReadOnly(true);
    note->setFixedHeight(50);
    g->addWidget(DidascaliaPiatta(QStringLiteral("Note"), this), riga, 0);
    g->addWidget(note, riga, 1, 1, 7);
    // Spare height goes below the notes and spare width to a ninth column that holds nothing, so
    // the fields stay packed at the top left and room opens at the right for the QR panel.
    g->setRowStretch(riga + 1, 1);
    g->setColumnStretch(8, 1);
    // The window decides the frame's size; a narrow frame shrinks the QR panel.
    g->setSizeConstraint(QLayout::SetNoConstraint);

    // The QR panel stands outside the layout, at the top right.
    PanelQR = new QWidget(this);
    PanelQR->setObjectName(QStringLiteral("PanelQR"));
    ImageQR = new QLabel(PanelQR);
    ImageQR->setAlignment(Qt::AlignCenter);
    ButtonVykPhoto = new QPushButton(QStringLiteral("VykPhoto"), this);
    // Panel and button stay hidden until Inizializza has read whether QR codes are enabled.
    PanelQR->hide();
    ButtonVykPhoto->hide();

    PopupMenuClientiPagina1 = new QMenu(this);
    Copiaclienteinritaglio1 = PopupMenuClientiPagina1->addAction(
        fornitori ? QStringLiteral("Copia fornitore in ritaglio") : QStringLiteral("Copia cliente in ritaglio"));
    Incollaclientedaritaglio1 = PopupMenuClientiPagina1->addAction(
        fornitori ? QStringLiteral("Incolla fornitore da ritaglio") : QStringLiteral("Incolla cliente da ritaglio"));
    Incollaclientedaritaglio1->setObjectName(QStringLiteral("Incollaclientedaritaglio1"));
    connect(Copiaclienteinritaglio1, &QAction::triggered, this, [this] { Copiaclienteinritaglio1Click(); });
    connect(Incollaclientedaritaglio1, &QAction::triggered, this, [this] { Incollaclientedaritaglio1Click(); });
    connect(ButtonVykPhoto, &QPushButton::clicked, this, [this] { ButtonVykPhotoClick(); });

    // Ties a timer to a label, the field that holds the code and the function that describes it.
    // The field is read when the timer fires, not when it starts, so the description belongs to
    // the row shown at that moment.
    auto collega = [&](QTimer& t, int ms, QLabel* l, plat::DBEdit* e, const std::function<QString(const QString&)>& d) {
        // Everything is captured by value, the function included, since the parameters of collega
        // are gone long before the timer fires.
        CollegaDecodifica(t, ms, this, [this, l, e, d] {
            // An empty code leaves the label as rigaCambiata cleared it. The TabX test covers a
            // timer that fires before the window has supplied the context, which the descriptions
            // need for their database.
            if (TabX && !e->text().isEmpty()) l->setText(d(e->text()));
        });
    };
    collega(TimerNaturaGiuridica, 400, StaticNaturaGiuridica, EditNaturaGiuridica, [this](const QString& c) {
        return LeggiDescrizione(ctx()->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM NATGIU WHERE CODICE = :CODICE"), c);
    });
    collega(TimerConto, 400, StaticConto, EditConto, [this](const QString& c) { return DecodificaConto(c); });
    collega(TimerControPartita, 400, StaticControPartita, EditControPartita, [this](const QString& c) { return DecodificaConto(c); });
    // The payment bypasses collega because DecodificaPagamento does the same tests and writes its
    // label itself.
    CollegaDecodifica(TimerPagamento, 400, this, [this] { DecodificaPagamento(); });
    collega(TimerNsBanca, 400, StaticDescrizioneNsBanca, EditNsBanca, [this](const QString& c) {
        return LeggiDescrizioneCodiceIntero(ctx()->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM BANCHE WHERE CODICE = :CODICE"), c);
    });
    collega(TimerIntestatario, 1000, MemoRagSocIntestatario, EditIntestatarioFattura,
            [this](const QString& c) { return LeggiDescrizione(ctx()->IBDatabase1, QLatin1String(kSqlRagSoc), c); });
    collega(TimerAltroSoggetto, 400, MemoRagSocAltroSoggetto, EditAltroSoggetto,
            [this](const QString& c) { return LeggiDescrizione(ctx()->IBDatabase1, QLatin1String(kSqlRagSoc), c); });
    CollegaDecodifica(TimerQR, 200, this, [this] { mostraQR(); });
    // Both signals are needed: scrolled for a move to another row, dataChanged for new contents.
    // If both arrive for one move, the second call only clears and restarts again.
    connect(&SourceClienti, &plat::DataSource::dataChanged, this, [this](int) { rigaCambiata(); });
    connect(&SourceClienti, &plat::DataSource::scrolled, this, [this] { rigaCambiata(); });
}

TFrameClientiPagina1Edit1::~TFrameClientiPagina1Edit1() = default;

// Gives an empty string alike for no dataset, a closed or empty one, an unknown column and a null
// value. Callers can therefore run before a list is attached, but cannot tell null from empty
// text.
QString TFrameClientiPagina1Edit1::campo(const char* nome) const
{
    plat::Dataset* ds = SourceClienti.dataSet();
    if (!ds || !ds->active() || ds->isEmpty()) return QString();
    plat::Field* f = ds->findField(QLatin1String(nome));
    return f && !f->isNull() ? f->asString() : QString();
}

// Must run after the window has set TabX. The lists are read here once, so zones, collection
// charges or users added later are not described until it runs again.
void TFrameClientiPagina1Edit1::Inizializza()
{
    TTabXForm* c = ctx();
    QueryAux1.setDatabase(&c->IBDatabase1);
    QueryAux1.setTransaction(&c->IBTransaction1);
    QueryAux2.setDatabase(&c->IBDatabase1);
    QueryAux2.setTransaction(&c->IBTransaction1);
    // For suppliers the zone and collection-charge lists stay empty, as the fields they describe
    // are hidden.
    if (!Fornitori()) {
        LeggiCoppie(c->IBDatabase1, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM SPESEIN ORDER BY DESCRIZIONE"),
                    ListaSpeseIncasso.Valori, ListaSpeseIncasso.Testi);
        LeggiCoppie(c->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1 FROM ZONE ORDER BY DESCRIZIONE"),
                    ListaZone, ListaZoneDescrizione1);
    }
    // User names come from the separate user database, not from the one that holds the customers.
    LeggiCoppie(c->IBDatabaseUser, QStringLiteral("SELECT CODICE, NOMEUTENTE FROM UTENTI ORDER BY CODICE"),
                ListaUtentiCodice, ListaUtentiNome);
    if (!Fornitori()) Script = ApplicaScriptPagina(this, c->CartellaProgramma, QStringLiteral("ClientiPagina1Edit1.txt"));
    // Only the exact value "1" switches the QR code on; a missing setting counts as off.
    QRAbilitato = DataModule->ValoreTabX(QStringLiteral("AbilitaQRCliFor"), false) == QLatin1String("1");
    PanelQR->setVisible(QRAbilitato);
    // The button is a child of the frame, not of the panel, so it has to be shown, hidden and
    // moved on its own.
    ButtonVykPhoto->setVisible(QRAbilitato);
    // Resizes that came before this point placed nothing, because DisponiQR returns at once while
    // QRAbilitato is false. The panel therefore gets its first position here.
    DisponiQR();
    // The list may already stand on a row and send no further signal, so the labels are filled
    // once by hand.
    rigaCambiata();
}

// Only the paste is blocked; copying stays available. The withholding-tax button is governed by
// AbilitaControlli instead.
void TFrameClientiPagina1Edit1::DisabilitaEditazione() { Incollaclientedaritaglio1->setEnabled(false); }

// Describes an account for both CONTO and CONTROPARTITAABITUALE. The accounting module is asked
// when its hook applies, otherwise the local chart PCONTI is read.
QString TFrameClientiPagina1Edit1::DecodificaConto(const QString& codice)
{
    if (codice.isEmpty()) return QString();
    TDataModuleAzinel* az = DataModule->ModuloAzinel;
    // With no module loaded, 0 is passed in place of its setting, so the null pointer is not read
    // while the call is built.
    if (UsaHookContabile(ctx(), az, az ? az->NumDecodificaConti : 0)) return az->DecodificaDescrizionePContiEst(codice);
    return LeggiDescrizione(ctx()->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :CODICE"), codice);
}

// Same choice between hook and table as for accounts, but the local lookup treats the code as an
// integer, while the hook receives it as text.
void TFrameClientiPagina1Edit1::DecodificaPagamento()
{
    const QString codice = EditCodicePagamento->text();
    if (codice.isEmpty() || !TabX) return;
    TDataModuleAzinel* az = DataModule->ModuloAzinel;
    if (UsaHookContabile(ctx(), az, az ? az->NumDecodificaPagamenti : 0))
        StaticPagamento->setText(az->DecodificaDescrizionePagamentEst(codice));
    else
        StaticPagamento->setText(LeggiDescrizioneCodiceIntero(
            ctx()->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"), codice));
}

// Runs at each change of row or contents. The delayed labels are cleared first so that the
// previous row's description does not stand beside the new code. Their timers are restarted, so
// scrolling quickly through ten rows costs one query per label at the end instead of ten.
void TFrameClientiPagina1Edit1::rigaCambiata()
{
    // Codes described behind a timer: emptied now, asked for when the user stops.
    const std::pair<QLabel*, QTimer*> ritardate[] = {
        {StaticNaturaGiuridica, &TimerNaturaGiuridica}, {StaticConto, &TimerConto},
        {StaticControPartita, &TimerControPartita},     {StaticPagamento, &TimerPagamento},
        {StaticDescrizioneNsBanca, &TimerNsBanca},      {MemoRagSocIntestatario, &TimerIntestatario},
        {MemoRagSocAltroSoggetto, &TimerAltroSoggetto},
    };
    for (const auto& [l, t] : ritardate) {
        l->clear();
        RiavviaDecodifica(*t);
    }
    // Codes described from the lists in memory, at once.
    EditSpeseIncasso->setText(ListaSpeseIncasso.TestoDi(campo("SPESEINCASSO")));
    // ZONA holds the zone's DESCRIZIONE itself, not a number; the label adds the matching
    // DESCRIZIONE1. The test for an empty field matters because a zone with an empty description
    // would otherwise match a row without a zone.
    const int z = int(ListaZone.indexOf(campo("ZONA")));
    StaticZona->setText(z < 0 || campo("ZONA").isEmpty() ? QString() : ListaZoneDescrizione1.value(z));
    // Finds the user name at the same index as the code in the parallel list. An unknown or empty
    // code gives an empty label.
    auto utente = [&](const QString& n) {
        const int i = int(ListaUtentiCodice.indexOf(n));
        return i < 0 || n.isEmpty() ? QString() : ListaUtentiNome.value(i);
    };
    StaticOpCreazione->setText(utente(campo("OP1")));
    StaticOpUltimoAgg->setText(utente(campo("OP2")));
    const QString rt = campo("TIPOPERSONA_RITACC");
    StaticTipoPersonaRitAcc->setText(rt == QLatin1String("RT01")   ? QStringLiteral("Persona fisica")
                                     : rt == QLatin1String("RT02") ? QStringLiteral("Persona giuridica")
                                                                   : QString());
    // The label is created only for suppliers, hence the pointer test.
    if (StaticRegimeFiscale) StaticRegimeFiscale->setText(DescrizioneRegimeFiscale(campo("REGIMEFISCALE")));
    // The supplier test is needed because setVisible(true) would bring back the two widgets that
    // the constructor hid.
    const bool segnala = !Fornitori() && campo("SEGNALAZIONE") == QLatin1String("1");
    LabelTestoSegnalazione->setVisible(segnala);
    EditTestoSegnalazione->setVisible(segnala);
    // A change within the same row does not redraw the code. Going from A to B and back to A
    // within the delay starts no second timer, but the one already running still draws the right
    // code, since mostraQR reads the current row when it fires.
    if (QRAbilitato && campo("CODICE") != codiceQR_) RiavviaDecodifica(TimerQR);
}

void TFrameClientiPagina1Edit1::mostraQR()
{
    // Stored before the test for empty, so that a list without rows is remembered as well and does
    // not restart the timer at each signal.
    codiceQR_ = campo("CODICE");
    if (codiceQR_.isEmpty()) {
        ImageQR->clear();
        return;
    }
    // The code carries the same prefixed text that ButtonVykPhotoClick hands to the photo window,
    // so the two must change together.
    const QImage img = plat::qrImage(prefisso() + codiceQR_, 10);
    // The unscaled image is kept on the label so that DisponiQR can scale from it at each resize;
    // enlarging an already reduced pixmap would blur the code.
    ImageQR->setProperty("immagine", img);
    ImageQR->setPixmap(QPixmap::fromImage(img).scaled(PanelQR->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Sizes the square panel to reach from the top of the page down to the end of a reference row, as
// far as the space right of the creation operator's label allows.
void TFrameClientiPagina1Edit1::DisponiQR()
{
    if (!QRAbilitato) return;
    // Suppliers are measured on the tax-regime row, because StaticZona is hidden on their page.
    const int voluto = (Fornitori() ? StaticRegimeFiscale : StaticZona)->geometry().bottom() + 1;  // its top plus its height
    const int spazio = width() - (StaticOpCreazione->geometry().right() + 1) - 8;
    // With a width of 800, a label ending at 500 and a wanted side of 240, the space is 292, so
    // the side is 240 and the panel starts at 556. With a width of 520 the space is only 12, so
    // the side becomes 48, the least a tight page gets, and the panel may cover the label.
    const int lato = voluto < spazio ? voluto : std::max(spazio, 48);
    PanelQR->setGeometry(width() - lato - 4, 0, lato, lato);
    ImageQR->setGeometry(0, 0, lato, lato);
    const QImage img = ImageQR->property("immagine").value<QImage>();
    if (!img.isNull())
        ImageQR->setPixmap(QPixmap::fromImage(img).scaled(PanelQR->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ButtonVykPhoto->move(PanelQR->x(), PanelQR->geometry().bottom() + 2);
    PanelQR->raise();
}

// The layout does not know the QR panel, so it has to be placed again by hand at each resize.
void TFrameClientiPagina1Edit1::resizeEvent(QResizeEvent* e)
{
    plat::Frame::resizeEvent(e);
    DisponiQR();
}

void TFrameClientiPagina1Edit1::contextMenuEvent(QContextMenuEvent* e) { PopupMenuClientiPagina1->popup(e->globalPos()); }

void TFrameClientiPagina1Edit1::ButtonVykPhotoClick()
{
    const QString codice = campo("CODICE");
    if (codice.isEmpty()) return;
    TRichiestaApertura r;
    r.SlotContesto = TabX;
    r.Padre = this;
    r.Codice = prefisso() + codice;
    // An exception must not leave a slot and pass through Qt's event loop, so a window that fails
    // to open ends in a message.
    try {
        ApriFinestra(Finestre::SceltaFoto, r);
    } catch (const std::exception& e) {
        plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
    }
}

// Writes each field of the row on its own line, with the column name in angle brackets before the
// value and closed after it. Null and empty values look the same. All fields of the list's query
// are included, even those a paste does not use.
QString TFrameClientiPagina1Edit1::TestoAppunti()
{
    QString t;
    plat::Dataset* ds = SourceClienti.dataSet();
    if (!ds || !ds->active() || ds->isEmpty()) return t;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        plat::Field* f = ds->field(i);
        const QString n = f->fieldName();
        t += QLatin1Char('<') + n + QLatin1Char('>') + (f->isNull() ? QString() : f->asString()) + QStringLiteral("</") + n +
             QStringLiteral(">\r\n");
    }
    return t;
}

void TFrameClientiPagina1Edit1::Copiaclienteinritaglio1Click() { QGuiApplication::clipboard()->setText(TestoAppunti()); }

// Creates a new record from copied text. The steps are: read the values, ask for a code, convert,
// check against the table, insert. Nothing is written until all the checks have passed. Only the
// columns of the fixed lists are carried over; SWIFT or NUMEROCIVICO, for instance, are not, and a
// new column has to be added there.
void TFrameClientiPagina1Edit1::Incollaclientedaritaglio1Click()
{
    if (!ModificaConsentitaPagina(this)) return;
    plat::Dataset* ds = SourceClienti.dataSet();
    if (!ds || !ds->active()) return;
    const QStringList nomi = ds->fieldNames();
    std::map<QString, QString> valori;
    bool qualcosa = false;
    for (const QString& n : nomi) {
        QString v;
        DataModule->CopiaValoreDaClipboard(n, v);
        // Keys are stored in upper case to match the spelling of the column lists, whatever case
        // the dataset uses.
        valori[n.toUpper()] = v;
        qualcosa = qualcosa || !v.isEmpty();
    }
    if (!qualcosa) {
        plat::messageDlg(QStringLiteral("Nessuna informazione rilevata"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    QString codice;
    const bool fornitori = Fornitori();
    // The copied CODICE is not reused: a new code is proposed and the user may change it, which is
    // why the check for a code already in use comes after the dialog.
    if (fornitori) DataModule->NuovoFornitore(codice);
    else DataModule->NuovoCliente(codice);
    if (!InputQuery(fornitori ? QStringLiteral("Nuovo fornitore") : QStringLiteral("Nuovo cliente"), QStringLiteral("Codice"),
                    codice, this))
        return;
    if (fornitori ? DataModule->CodiceFornitoreGiaInUso(codice) : DataModule->CodiceClienteGiaInUso(codice)) {
        plat::messageDlg(QStringLiteral("Attenzione: il codice inserito è già in uso"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    ParametriSql p;
    p.emplace_back(QStringLiteral("CODICE"), codice);
    QStringList colonne{QStringLiteral("CODICE")};
    // The two lists are arrays of different length and so of different type; the vector lets one
    // loop serve both.
    std::vector<const char*> daIncollare;
    if (fornitori) daIncollare.assign(std::begin(kColonneIncollaFornito), std::end(kColonneIncollaFornito));
    else daIncollare.assign(std::begin(kColonneIncolla), std::end(kColonneIncolla));
    for (const char* c : daIncollare) {
        const QString n = QLatin1String(c);
        colonne << n;
        // A column that the clipboard or the list's query lacks stays in the INSERT with an empty
        // variant as its value, so the statement has the same shape for every paste.
        QString v = valori.count(n) ? valori[n] : QString();
        QVariant valore;
        if (!v.isEmpty()) {
            if (kDecimali.contains(n)) {
                v.replace(QLatin1Char(','), QLatin1Char('.'));
                valore = v;
            } else if (kDate.contains(n)) {
                // The 31st of February or a date written year first fails here and ends the paste,
                // with the column named in the message.
                const QDate d = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
                if (!d.isValid()) {
                    plat::messageDlg(QStringLiteral("Attenzione: data non valida nel campo ") + n, plat::MsgType::Warning,
                                     plat::mbOK);
                    return;
                }
                valore = d;
            } else {
                valore = v;
            }
        }
        p.emplace_back(n, valore);
    }
    TTabXForm* c = ctx();
    // Every value checked against its column first: a text too long or a
    // number that is none is named before anything is written.
    TColonneTabella colonneTabella;
    {
        // The inner block ends the reading transaction before scriviRiga starts to write on the
        // main one.
        TransazioneLettura tr(&c->IBDatabase1);
        colonneTabella.Carica(c->IBDatabase1, *tr.get(), tabella());
    }
    const QString fuori = colonneTabella.Controlla(p);
    if (!fuori.isEmpty()) {
        plat::messageDlg(fuori, plat::MsgType::Warning, plat::mbOK);
        return;
    }
    QStringList segnaposto;
    for (const QString& n : colonne) segnaposto << QLatin1Char(':') + n;
    // Only names from the fixed lists enter the statement text. The pasted values travel as
    // parameters, one per column and under the same name, with CODICE first.
    const QString sql = QStringLiteral("INSERT INTO ") + tabella() + QStringLiteral(" (") + colonne.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + segnaposto.join(QStringLiteral(", ")) + QLatin1Char(')');
    // scriviRiga has already told the user of a failure, so the list is simply left as it was.
    if (!scriviRiga(c, sql, p)) return;
    // The query is run again because the row was inserted by a separate statement that the open
    // dataset does not see; then the new code is looked up to make it current.
    ds->close();
    ds->open();
    ds->locate(QStringLiteral("CODICE"), codice);
}

// Has an effect on the supplier page only, since the customer page never creates the button.
void TFrameClientiPagina1Edit1::AbilitaControlli(bool on)
{
    if (ButtonDatiRitenuteAcconto) ButtonDatiRitenuteAcconto->setEnabled(on);
}

void TFrameClientiPagina1Edit1::ButtonDatiRitenuteAccontoClick()
{
    if (!ModificaConsentitaPagina(this)) return;
    plat::Dataset* ds = SourceClienti.dataSet();
    if (!Fornitori() || !TabX || !ds || !ds->active() || ds->isEmpty()) return;
    // The supplier is read from the row before the dialog opens, and the later steps use this
    // copy. The update therefore reaches the supplier the dialog was opened for, even if the list
    // has moved meanwhile.
    const TFornitoreRitenuta f = TFornitoreRitenuta::DaRiga(ds);
    {
        // The block destroys the dialog before the update and the reopening of the list. Leaving
        // it other than with OK changes nothing here.
        TDaRitAccForm d(this, TabX, f);
        if (d.showModal() != plat::mrOk) return;
    }
    TTabXForm* c = ctx();
    // Confirming the dialog marks the supplier as subject to withholding tax; this method never
    // takes the mark away.
    const QString sql = QStringLiteral("UPDATE FORNITO SET ESISTERITENUTAACC = '1' WHERE CODICE = :CODICE");
    const ParametriSql p = {{QStringLiteral("CODICE"), f.Codice}};
    scriviRiga(c, sql, p);
    // The list is reopened whether or not the update succeeded, so the check box shows what the
    // table holds. The cast is unchecked: the window must point SourceClienti at a plat::Query.
    RiapriListaAggiornata(*static_cast<plat::Query*>(ds), QStringLiteral("CODICE"), f.Codice);
}

} // namespace warf
