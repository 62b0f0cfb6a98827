/*
 * Runs the window that gives EAN-13 codes to articles and checks or repairs the check digits of
 * those already stored. The next code comes from two stored values, the company prefix and a
 * database generator holding the last number used; CheckEAN shows them, "&Modifica" sets them and
 * an assignment draws from them. Articles reach the assignment through an in-memory queue, which
 * the query tool's answer fills and the assignment empties. The reference field chosen on screen
 * decides which ANAMAG column is read and written by the commands. Assignments and digit fixes
 * commit article by article, so one failure leaves the others in place.
 */
#include "articles/codes/ean/GeneraCod3EANForm.h"

#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "articles/codes/ean/AntepAcqFileForm.h"
#include "articles/codes/ean/CodiciEAN.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The key of the stored six-digit prefix, read by CheckEAN and the assignment and written by
// "&Modifica". Only the prefix is kept under it; the running number lives in the generator.
const QString kPrefisso = QStringLiteral("UltimoSupGenEan13");
const QString kGeneratore = QStringLiteral("GENERATORE_EAN");

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void informa(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }
bool conferma(const QString& t)
{
    return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes;
}

// The generator's present value, which is the last number given. A step of 0 in GEN_ID reads
// without drawing a number, and RDB$DATABASE serves because it holds exactly one row. The
// generator must exist, so CheckEAN creates it before calling this.
qint64 valoreGeneratore(TTabXForm* ctx)
{
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(QStringLiteral("SELECT GEN_ID(GENERATORE_EAN, 0) G FROM RDB$DATABASE"));
    st.execQuery();
    return st.field(0).asString().toLongLong();
}

// One update in a short transaction of its own, committed at once: it sees
// what other users committed up to now, and a row they hold is refused at
// once rather than waited for.
void aggiornaRiga(TTabXForm* ctx, const QString& sql, const ParametriSql& par)
{
    TransazionePropria t(&ctx->IBDatabase1);
    plat::Statement st(&ctx->IBDatabase1, &t.tr);
    ImpostaIstruzione(st, sql, par);
    st.execute();
    st.close();
    // Without this commit the new value would stay private to this transaction, and the caller
    // would go on to the next article with nothing stored.
    t.tr.commit();
}

// The text of an answer's column, or a null value when the column is missing or null. This is what
// lets the query leave out the optional columns, such as ESTENSIONE, without stopping the copy.
QVariant valoreRisposta(plat::Dataset& d, const QString& campo)
{
    if (d.fieldIndex(campo) < 0) return QVariant();
    plat::Field& f = d.fieldByName(campo);
    return f.isNull() ? QVariant() : QVariant(f.asString());
}

} // namespace

// ---------------------------------------------------------------- the report window

TEsitoVerificaEANForm::TEsitoVerificaEANForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("EsitoVerificaEANForm"));
    setCaption(QStringLiteral("Esito verifica codici EAN"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Esito verifica codici EAN:"), this));
    MemoLOG = new QPlainTextEdit(this);
    MemoLOG->setObjectName(QStringLiteral("MemoLOG"));
    MemoLOG->setReadOnly(true);
    MemoLOG->setMinimumSize(560, 240);
    l->addWidget(MemoLOG);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    l->addWidget(ButtonChiudi, 0, Qt::AlignRight);
    // Ties the button to the modal result, so pressing it ends the showModal in
    // ButtonVerificaDigitClick.
    setButtonModalResult(ButtonChiudi, plat::mrOk);
}

// ---------------------------------------------------------------- the window

TGeneraCod3EANForm::TGeneraCod3EANForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TGeneraCod3EANForm"));
    TTabXForm* ctx = Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Assegna EAN su Codice3"));
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = DM()->SitGeneraCod3EANForm;

    auto* l = new QVBoxLayout(this);
    auto* alto = new QGridLayout;
    EditCodEAN = new QLineEdit(this);
    EditCodEAN->setObjectName(QStringLiteral("EditCodEAN"));
    // Prefix and running number only, 6 + 6 characters: the check digit is worked out at
    // assignment and is never typed here.
    EditCodEAN->setMaxLength(12);
    ButtonModifica = new QPushButton(QStringLiteral("&Modifica"), this);
    ButtonModifica->setObjectName(QStringLiteral("ButtonModifica"));
    alto->addWidget(new QLabel(QStringLiteral("Codice EAN corrente per assegnazione"), this), 0, 0);
    alto->addWidget(EditCodEAN, 0, 1);
    alto->addWidget(ButtonModifica, 0, 2);
    RadioCampoRiferimento = new TGruppoScelte(QStringLiteral("Campo di riferimento"),
                                              {QStringLiteral("CODICE2"), QStringLiteral("CODICE3")},
                                              {QStringLiteral("CODICE2"), QStringLiteral("CODICE3")}, this);
    RadioCampoRiferimento->setObjectName(QStringLiteral("RadioCampoRiferimento"));
    // Index 1 is CODICE3, the column the window's title speaks of. CampoRiferimento tests for
    // index 0, so the order of the two choices matters.
    RadioCampoRiferimento->SetItemIndex(1);
    RadioTracciato = new TGruppoScelte(QStringLiteral("Tracciato file"),
                                       {QStringLiteral("Cod.1 + Cod. EAN"), QStringLiteral("Cod.2 + Cod. EAN"),
                                        QStringLiteral("Cod.1 + Est. + Cod. EAN")},
                                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, this);
    RadioTracciato->setObjectName(QStringLiteral("RadioTracciato"));
    RadioTracciato->SetItemIndex(0);
    alto->addWidget(RadioCampoRiferimento, 1, 0);
    alto->addWidget(RadioTracciato, 1, 1, 1, 2);
    l->addLayout(alto);

    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Articoli selezionati"), this));
    riga->addStretch();
    riga->addWidget(new QLabel(QStringLiteral("Seleziona con query articoli"), this));
    ButtonQuery = new QToolButton(this);
    ButtonQuery->setObjectName(QStringLiteral("ButtonQuery"));
    ButtonQuery->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ButtonQuery->setToolTip(QStringLiteral("Seleziona con query articoli"));
    riga->addWidget(ButtonQuery);
    l->addLayout(riga);

    // One row of the queue for each article awaiting a code. ID is what the later update goes by
    // and CODICE names the article in error messages; the other columns are there for the grid.
    // The fields must all be defined before the table is opened.
    TabMemArt.addField(QStringLiteral("ID"), plat::FieldType::Integer);
    TabMemArt.addField(QStringLiteral("CODICE"), plat::FieldType::Text, 30);
    TabMemArt.addField(QStringLiteral("CODICE2"), plat::FieldType::Text, 30);
    TabMemArt.addField(QStringLiteral("CODICE3"), plat::FieldType::Text, 30);
    TabMemArt.addField(QStringLiteral("ESTENSIONE"), plat::FieldType::Text, 3);
    TabMemArt.addField(QStringLiteral("QUANTITA"), plat::FieldType::Integer);
    TabMemArt.addField(QStringLiteral("DESCRIZIONE1"), plat::FieldType::Text, 50);
    TabMemArt.addField(QStringLiteral("DESCRIZIONE2"), plat::FieldType::Text, 50);
    TabMemArt.addField(QStringLiteral("CLASSIFICAZIONE1"), plat::FieldType::Text, 10);
    TabMemArt.open();
    GridMemArt = new TZynGrid(this);
    GridMemArt->setObjectName(QStringLiteral("GridMemArt"));
    GridMemArt->SetSorgenteDati(&TabMemArt);
    l->addWidget(GridMemArt, 1);

    auto* basso = new QHBoxLayout;
    // Makes a button and puts it in the bottom row, so the order of the calls below is the order
    // on screen from left to right. It captures local variables by reference and must not outlive
    // the constructor.
    auto pulsante = [&](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        basso->addWidget(b);
        return b;
    };
    ButtonAssegna = pulsante("ButtonAssegna", QStringLiteral("&Assegna"));
    ButtonVerificaDigit = pulsante("ButtonVerificaDigit", QStringLiteral("Verifica digit"));
    ButtonCreaDigit = pulsante("ButtonCreaDigit", QStringLiteral("Crea digit"));
    ButtonCorreggiDigit = pulsante("ButtonCorreggiDigit", QStringLiteral("Correggi digit"));
    ButtonAcqFile = pulsante("ButtonAcqFile", QStringLiteral("Acq. EAN da file"));
    basso->addStretch();
    ButtonChiudi = pulsante("ButtonChiudi", QStringLiteral("&Chiudi"));
    l->addLayout(basso);

    // Held in a public function object so that a caller can put another way of choosing the file
    // in its place. getOpenFileName gives an empty string on cancel, which ButtonAcqFileClick
    // takes as nothing to do.
    ScegliFile = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.*")); };
    // Sends each click through plat::runGuarded, so the handlers wired here share one place for
    // exceptions that they do not catch themselves. An exception must not travel up through Qt's
    // event loop.
    auto collega = [this](QAbstractButton* b, void (TGeneraCod3EANForm::*m)()) {
        connect(b, &QAbstractButton::clicked, this, [this, m] { plat::runGuarded([&] { (this->*m)(); }); });
    };
    collega(ButtonModifica, &TGeneraCod3EANForm::ButtonModificaClick);
    collega(ButtonQuery, &TGeneraCod3EANForm::ButtonQueryClick);
    collega(ButtonAssegna, &TGeneraCod3EANForm::ButtonAssegnaClick);
    collega(ButtonVerificaDigit, &TGeneraCod3EANForm::ButtonVerificaDigitClick);
    collega(ButtonCreaDigit, &TGeneraCod3EANForm::ButtonCreaDigitClick);
    collega(ButtonCorreggiDigit, &TGeneraCod3EANForm::ButtonCorreggiDigitClick);
    collega(ButtonAcqFile, &TGeneraCod3EANForm::ButtonAcqFileClick);
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // Every command but the report writes codes or the generator.
    ComandiScrittura({ButtonModifica, ButtonQuery, ButtonAssegna, ButtonCreaDigit, ButtonCorreggiDigit, ButtonAcqFile});
    resize(760, 520);
    // Comes last because it writes into EditCodEAN, and may create the generator on the first
    // opening against a database.
    CheckEAN();
}

// The table is a member and is destroyed before the base class deletes the child widgets, so the
// grid is detached first; otherwise it would be left for a moment with a source that no longer
// exists.
TGeneraCod3EANForm::~TGeneraCod3EANForm() { GridMemArt->SetSorgenteDati(nullptr); }

// An unchecked cast: it holds because the opener creates a TDataModuleWarf for this window.
TDataModuleWarf* TGeneraCod3EANForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

QString TGeneraCod3EANForm::CampoRiferimento() const
{
    // Only these two constants can come out, and any index but 0 gives CODICE3. The SQL texts of
    // this file insert the result as a column name, which cannot be a parameter, so it must never
    // come from typed text.
    return RadioCampoRiferimento->ItemIndex() == 0 ? QStringLiteral("CODICE2") : QStringLiteral("CODICE3");
}

// Looks the generator up in the system table, creates it at 0 when absent, then shows prefix and
// number. Runs at opening and again after each assignment. With prefix 800123 and the generator at
// 41 the box reads 800123000041; with no prefix and 0 it reads 000000.
void TGeneraCod3EANForm::CheckEAN()
{
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // Names declared without quotes are stored in capitals in the system tables, so the
        // comparison must be in capitals too.
        st.setSql(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GENERATORE_EAN'"));
        st.execQuery();
        const bool esiste = !st.eof();
        // The same statement object is given new SQL below, so its open cursor is closed first.
        st.close();
        if (!esiste) {
            st.setSql(QStringLiteral("CREATE GENERATOR GENERATORE_EAN"));
            st.execute();
            // The creation takes effect at commit, so it is committed before the next statement
            // names the generator.
            tr.commitRetaining();
            st.setSql(QStringLiteral("SET GENERATOR GENERATORE_EAN TO 0"));
            st.execute();
            tr.commitRetaining();
        }
    } catch (const std::exception&) {
        // Made meanwhile by another user: the read below tells.
        try { if (tr.inTransaction()) tr.rollbackRetaining(); } catch (const std::exception&) {}
    }
    // Outside the try on purpose of effect: if the generator still cannot be read, the exception
    // reaches the caller instead of a wrong number being shown.
    EditCodEAN->setText(ean::CodiceCorrente(DM()->ValoreTabX(kPrefisso, false), valoreGeneratore(ctx)));
    tr.commitRetaining();
}

// Stores the typed twelve characters as the new starting point, split into prefix and number. Text
// that VerificaCodiceCorrente refuses leaves both stored values as they were.
void TGeneraCod3EANForm::ButtonModificaClick()
{
    if (!ModificaConsentita()) return;
    const QString testo = EditCodEAN->text();
    const QString refuso = ean::VerificaCodiceCorrente(testo, false);
    if (!refuso.isEmpty()) {
        avviso(refuso);
        return;
    }
    TTabXForm* ctx = Contesto();
    DM()->SettaValoreTabX(kPrefisso, testo.left(6), false);
    try {
        // Six digits checked above: a number, never outside text.
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // SET GENERATOR takes a literal, not a parameter. Going through a number also drops the
        // leading zeros: 800123000100 gives prefix 800123 and value 100, and the next article
        // assigned gets 101.
        st.setSql(QStringLiteral("SET GENERATOR GENERATORE_EAN TO ") + QString::number(testo.mid(6, 6).toLongLong()));
        st.execute();
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        errore(QStringLiteral("Errore interno durante l'aggiornamento del generatore GENERATORE_EAN"));
    }
}

void TGeneraCod3EANForm::ButtonQueryClick()
{
    if (!ModificaConsentita()) return;
    // The question is asked only when there is something to lose. On a "no" the queue stays and
    // the new articles are added after those already there.
    if (!TabMemArt.isEmpty() &&
        conferma(QStringLiteral("Sono già presenti degli articoli in coda: azzerare la coda corrente?")))
        TabMemArt.emptyTable();
    TIBLQueryForm::ApriConRitorno(this, *Contesto(), QStringLiteral("ANAMAG"), QStringLiteral("ButtonRitornaArticoli"),
                                  [this](TIBLQueryForm& f) {
                                      // Starts false, so when RiportaRisposta does not run to its
                                      // end the query window is not told to close and the user can
                                      // try again.
                                      bool chiudi = false;
                                      plat::runGuarded([&] { chiudi = RiportaRisposta(f.TabRispTmp); });
                                      return chiudi;
                                  },
                                  &query_);
}

// Copies into the queue the answer's articles whose reference field is blank. It returns false,
// leaving the query window open, when the answer is empty, a needed column is missing or the user
// declines; a copy that has started returns true, even if cancelled midway.
bool TGeneraCod3EANForm::RiportaRisposta(plat::Dataset& risposta)
{
    if (!risposta.active() || risposta.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo da riportare"));
        return false;
    }
    const QString rif = CampoRiferimento();
    // ID is needed for the update, the reference field to tell who already has a code, the other
    // two to recognise the article. Columns not in this list are optional and are copied as null
    // when absent.
    for (const QString& c : {QStringLiteral("ID"), QStringLiteral("CODICE"), rif, QStringLiteral("DESCRIZIONE1")})
        if (risposta.fieldIndex(c) < 0) {
            avviso(QStringLiteral("Per riportare gli articoli individuati è necessario includere nella selezione dei campi "
                                  "almeno \"ID\", \"CODICE\", \"") +
                   rif + QStringLiteral("\" e \"DESCRIZIONE1\""));
            return false;
        }
    // The rows are all fetched first so that the count, used in the question and in the
    // percentage, covers the whole answer.
    risposta.fetchAll();
    const int n = risposta.recordCount();
    if (!conferma(QStringLiteral("Riportare i ") + QString::number(n) + QStringLiteral(" articoli individuati dall'interrogazione?")))
        return false;
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Riversamento degli articoli in corso . . ."));
    info.show();
    // Keeps the user from changing or rerunning the query while its rows are being read. The
    // pointer is null when this method is called without the query window.
    if (query_) query_->setEnabled(false);
    int i = 0;
    // Annullato ends the loop between two records; the articles copied before it stay in the
    // queue.
    for (risposta.first(); !risposta.eof() && !info.Annullato; risposta.next()) {
        ++i;
        // Null, empty and all-blank values count as no code. Articles that have one are passed
        // over but still counted in the progress: of 4 records with one already coded, 3 are
        // queued and the bar still reaches 100.
        if (risposta.fieldByName(rif).asString().trimmed().isEmpty()) {
            TabMemArt.append();
            TabMemArt.fieldByName(QStringLiteral("ID")).setValue(risposta.fieldByName(QStringLiteral("ID")).asInteger());
            // Of the two code columns only the chosen one is filled; the other stays null in the
            // queue.
            for (const QString& c : {QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE1"), rif, QStringLiteral("ESTENSIONE"),
                                     QStringLiteral("DESCRIZIONE2"), QStringLiteral("CLASSIFICAZIONE1")})
                TabMemArt.fieldByName(c).setValue(valoreRisposta(risposta, c));
            TabMemArt.fieldByName(QStringLiteral("QUANTITA")).setValue(1);
            TabMemArt.post();
        }
        info.Label2->setText(QStringLiteral("Record ") + QString::number(i) + QStringLiteral(" di ") + QString::number(n));
        // No division by zero here, since an empty answer was turned away at the top. Record 1 of
        // 4 gives 25.
        info.Avanza(int(std::lround(i * 100.0 / n)));
    }
    if (query_) query_->setEnabled(true);
    info.close();
    TabMemArt.first();
    return true;
}

// Gives each queued article the next number of the generator. The order is check of the typed box,
// question, check that the last number fits, then draw and write one article at a time. The codes
// are built from the stored prefix and generator, not from the text in the box, so an edit not
// confirmed with "&Modifica" has no effect on them.
void TGeneraCod3EANForm::ButtonAssegnaClick()
{
    if (!ModificaConsentita()) return;
    const QString refuso = ean::VerificaCodiceCorrente(EditCodEAN->text(), true);
    if (!refuso.isEmpty()) {
        avviso(refuso);
        return;
    }
    TTabXForm* ctx = Contesto();
    const QString rif = CampoRiferimento();
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Assegnazione codie EAN in corso . . ."));
    info.show();
    // Runs at every exit from here on, be it an empty queue, a "no", a refusal, a cancel or an
    // exception: it closes the progress window, empties the queue and shows the generator's new
    // value. It is declared after info, hence destroyed before it, so its reference stays good.
    // CheckEAN is guarded because an exception leaving a destructor can end the program.
    struct Fine {
        TGeneraCod3EANForm* f;
        TInfoElabForm& info;
        ~Fine()
        {
            info.close();
            f->TabMemArt.emptyTable();
            plat::runGuarded([&] { f->CheckEAN(); });
        }
    } fine{this, info};
    const int n = TabMemArt.recordCount();
    if (n == 0) {
        avviso(QStringLiteral("Nessun articolo nella coda"));
        return;
    }
    if (!conferma(QStringLiteral("Assegnare il codice EAN agli articoli riportati?"))) return;
    // A prefix that is not six digits, or running numbers that would pass
    // 999999, give no code at all.
    const QString prefisso = DM()->ValoreTabX(kPrefisso, false);
    QString motivo;
    // Tries the last number the queue would need before any is drawn. At 41 with 3 articles it
    // tests 44; at 999999 with one article it tests 1000000, is refused, and the generator does
    // not move.
    if (!ean::CodiceAssegnato(prefisso, valoreGeneratore(ctx) + n, motivo)) {
        avviso(motivo);
        return;
    }
    // The condition is judged at the moment of writing, so an article that got a code after being
    // queued keeps it: the update matches no row and raises no error. The same holds for the
    // second pass over an article queued twice. Both %1 markers are replaced by the one arg call.
    const QString sql = QStringLiteral("UPDATE ANAMAG SET %1 = :CODICE WHERE ID = :ID AND (%1 IS NULL OR TRIM(%1) = '')").arg(rif);
    int i = 0;
    for (TabMemArt.first(); !TabMemArt.eof() && !info.Annullato; TabMemArt.next()) {
        // Lets the progress window handle a click on its cancel button; the loop sees Annullato at
        // its next turn.
        TInfoElabForm::ElaboraEventi();
        ++i;
        const QString codiceArticolo = TabMemArt.fieldByName(QStringLiteral("CODICE")).asString();
        // Draws the number for good, whether or not the update then stores it: a generator does
        // not go back on rollback. Gaps in the numbering are therefore normal, while a number is
        // not handed out twice unless the generator is set back.
        const auto codice = ean::CodiceAssegnato(prefisso, ctx->ValoreGeneratore(kGeneratore).toLongLong(), motivo);
        // Still needed after the check above, because other users may draw numbers during the
        // loop. The codes already given stay committed.
        if (!codice) {
            avviso(motivo);
            break;
        }
        const ParametriSql par = {{QStringLiteral("CODICE"), *codice},
                                  {QStringLiteral("ID"), TabMemArt.fieldByName(QStringLiteral("ID")).asInteger()}};
        try {
            aggiornaRiga(ctx, sql, par);
        } catch (const std::exception&) {
            // Has a catch of its own so that a failure to record the error cannot hide the message
            // below or stop the remaining articles.
            try { SalvaErroreSql(sql, par); } catch (const std::exception&) {}
            errore(QStringLiteral("Errore di creazione del codice EAN per l'articolo ") + codiceArticolo);
        }
        info.Avanza(int(std::lround(i * 100.0 / n)));
        info.Label2->setText(QStringLiteral("Articolo ") + QString::number(i + 1) + QStringLiteral(" di ") + QString::number(n));
    }
}

// Counts the stored codes by state and shows the result, writing nothing to the archive. The three
// EAN counts can add up to less than the articles with a code, because empty texts and codes of
// other lengths enter only the latter: with one missing, one right and one wrong digit plus "ABC",
// the total is 4 and the counts are 1, 1 and 1.
void TGeneraCod3EANForm::ButtonVerificaDigitClick()
{
    TTabXForm* ctx = Contesto();
    const QString rif = CampoRiferimento();
    // What every user committed up to now, the codes just given included.
    TransazioneLettura lettura(&ctx->IBDatabase1);
    plat::Statement st(&ctx->IBDatabase1, lettura.get());
    st.setSql(QStringLiteral("SELECT CODICE, %1 FROM ANAMAG ORDER BY ID").arg(rif));
    int totale = 0, conCodice = 0, senzaDigit = 0, regolari = 0, nonRegolari = 0;
    QStringList errati;
    for (st.execQuery(); !st.eof(); st.next()) {
        ++totale;
        if (st.field(1).isNull()) continue;
        ++conCodice;
        switch (ean::StatoCodice(st.field(1).asString())) {
        case ean::Stato::SenzaDigit: ++senzaDigit; break;
        case ean::Stato::Regolare: ++regolari; break;
        case ean::Stato::NonRegolare:
            ++nonRegolari;
            // The article's own code is listed, not the faulty EAN, so that the user can find the
            // article.
            errati << st.field(0).asString();
            break;
        default: break;
        }
    }
    st.close();
    TEsitoVerificaEANForm f(this);
    QStringList righe;
    righe << QStringLiteral("Totali articoli: ") + QString::number(totale);
    // With no code at all the user gets a warning in place of this one line; the report still
    // opens with the other counts at zero.
    if (conCodice == 0) avviso(QStringLiteral("Nessun articolo presente con ") + rif + QStringLiteral(" valorizzato"));
    else righe << QStringLiteral("Totali articoli con ") + rif + QStringLiteral(": ") + QString::number(conCodice);
    righe << QStringLiteral("Totali articoli con EAN13 senza CheckDigit: ") + QString::number(senzaDigit)
          << QStringLiteral("Totali articoli con EAN13 con CheckDigit regolare: ") + QString::number(regolari)
          << QStringLiteral("Totali articoli con EAN13 con CheckDigit non regolare: ") + QString::number(nonRegolari)
          << QStringLiteral("Elenco articoli con EAN13 con CheckDigit non regolare: ") + ean::ElencoCodici(errati);
    f.MemoLOG->setPlainText(righe.join(QLatin1Char('\n')));
    f.showModal();
}

// Shared by the two digit commands: with crea it completes codes of 12 characters, otherwise it
// replaces the last of 13. The rows to change are first gathered in memory, then written one by
// one.
void TGeneraCod3EANForm::correggiDigit(bool crea)
{
    if (!ModificaConsentita()) return;
    if (!conferma(crea ? QStringLiteral("Procedere con l'aggiunta del carattere digit agli articoli ai quali manca?")
                       : QStringLiteral("Procedere con la correzione del carattere digit agli articoli ai quali è errato?")))
        return;
    TTabXForm* ctx = Contesto();
    const QString rif = CampoRiferimento();
    struct Riga {
        qint64 id;
        QString codice, nuovo;
    };
    // Filled inside the block below so that the read transaction has ended before the first update
    // begins.
    std::vector<Riga> righe;
    {
        TransazioneLettura lettura(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, lettura.get());
        // The length picks the candidates, so neither command touches the other's codes. The first
        // arg fills every %1 with the column, the second fills %2 with 12 or 13.
        st.setSql(QStringLiteral("SELECT ID, CODICE, %1 FROM ANAMAG WHERE %1 IS NOT NULL AND CHAR_LENGTH(%1) = %2")
                      .arg(rif)
                      .arg(crea ? 12 : 13));
        for (st.execQuery(); !st.eof(); st.next()) {
            const QString valore = st.field(2).asString();
            const auto digit = ean::Digit(valore);
            // A code whose first twelve characters are not digits has no check digit: left alone.
            if (!digit || (!crea && valore.at(12) == *digit)) continue;
            // Rebuilt from the first twelve characters in both cases: 400638133393 and
            // 4006381333932 both become 4006381333931.
            righe.push_back({st.field(0).asInt64(), st.field(1).asString(), valore.left(12) + *digit});
        }
    }
    const QString sql = QStringLiteral("UPDATE ANAMAG SET %1 = :CODICE WHERE ID = :ID").arg(rif);
    for (const Riga& r : righe) {
        // Caught for each article, so a row held by another user is reported by its code and the
        // rest go on.
        try {
            aggiornaRiga(ctx, sql, {{QStringLiteral("CODICE"), r.nuovo}, {QStringLiteral("ID"), r.id}});
        } catch (const std::exception&) {
            errore(QStringLiteral("Errore di assegnazione digit al codice ") + r.codice);
        }
    }
    informa(crea ? QStringLiteral("Assegnazione digit completata") : QStringLiteral("Correzione digit completata"));
}

void TGeneraCod3EANForm::ButtonCreaDigitClick() { correggiDigit(true); }
void TGeneraCod3EANForm::ButtonCorreggiDigitClick() { correggiDigit(false); }

void TGeneraCod3EANForm::ButtonAcqFileClick()
{
    if (!ModificaConsentita()) return;
    const QString file = ScegliFile ? ScegliFile() : QString();
    if (file.isEmpty()) return;
    const int i = RadioTracciato->ItemIndex();
    // Any index other than 1 and 2, no choice included, gives layout 1.
    const int tracciato = i == 2 ? 3 : (i == 1 ? 2 : 1);
    try {
        // Built inside the try because the preview reads the file in its constructor, so errors on
        // opening are shown here as a message.
        TAntepAcqFileForm f(this, DM(), file, tracciato, CampoRiferimento());
        f.showModal();
    } catch (const std::exception& e) {
        errore(QString::fromUtf8(e.what()));
    }
}

} // namespace warf
