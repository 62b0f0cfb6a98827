/*
 * Runs the window for one numbered CLASSIFICAZIONE table, whose rows can carry the code of a row
 * in a parent table. CreaClassListForm works out the table and its parent, builds the window and
 * shows the link controls if the setting asks for them. The list page and the edit page each own a
 * field widget with its own read transaction, query and timer, while both take their rows from the
 * window's list query. Any change of the link code, typed or loaded, blanks the parent
 * descriptions and looks them up again after a short pause.
 */
#include "warehouse/windows/ClassListForm.h"

#include <QGridLayout>

#include "framework/search/RichiestaRicerca.h"
#include "platform/db/IdleEnd.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// For n = 3 this gives CLASSIFICAZIONE3, parent CLASSIFICAZIONE2 and setting CollegaClass2. For 1
// and 7 the parent and the setting stay empty, which the rest of the code takes as having no link.
// The number itself isn't checked against a range.
TDefClassList DefinizioneClassList(int n)
{
    TDefClassList d;
    d.Tabella = QStringLiteral("CLASSIFICAZIONE%1").arg(n);
    // Lists 2 to 6 hang on the list before them, and so does list 8.
    if ((n >= 2 && n <= 6) || n == 8) {
        d.TabellaPadre = QStringLiteral("CLASSIFICAZIONE%1").arg(n - 1);
        d.Interruttore = QStringLiteral("CollegaClass%1").arg(n - 1);
    }
    return d;
}

// ------------------------------------------------------------------ fields

TCampiClassList::TCampiClassList(bool modificabile, QWidget* parent) : QWidget(parent), modificabile_(modificabile)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    // A length of 0 leaves the editor at Qt's default limit. modificabile_ must already be set, as
    // the helper reads it.
    auto edit = [this](const QString& nome, int lunghezza) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setReadOnly(!modificabile_);
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        return e;
    };
    EditCodice = edit(QStringLiteral("EditCodice"), 0);
    // The helper makes editors writable on the edit page; the code is locked again because it is
    // the key of the row.
    EditCodice->setReadOnly(true);
    EditDescrizione = edit(QStringLiteral("EditDescrizione"), 10);
    EditDescrizione1 = edit(QStringLiteral("EditDescrizione1"), 40);
    EditDescrizione2 = edit(QStringLiteral("EditDescrizione2"), 40);
    EditDescrizione3 = edit(QStringLiteral("EditDescrizione3"), 40);
    EditCodiceCollegamento = edit(QStringLiteral("EditCodiceCollegamento"), 0);
    StaticDescrizione = new QLabel(this);
    StaticDescrizione1 = new QLabel(this);
    StaticDescrizione->setObjectName(QStringLiteral("StaticDescrizione"));
    StaticDescrizione1->setObjectName(QStringLiteral("StaticDescrizione1"));
    for (QLabel* l : {StaticDescrizione, StaticDescrizione1}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(120);
    }
    ButtonCodice = EtichettaPulsante(QStringLiteral("Codice"), modificabile ? nullptr : EditCodice, this);
    ButtonDescrizione = EtichettaPulsante(QStringLiteral("Descrizione"), EditDescrizione, this);
    // On the edit page the button gets no control to act on, because TFrameClassListEdit2 connects
    // its click to the search in the parent table. The ampersand gives it the Alt+C shortcut
    // there.
    ButtonCodiceCollegamento = EtichettaPulsante(
        modificabile ? QStringLiteral("&Codice collegamento") : QStringLiteral("Codice collegamento"),
        modificabile ? nullptr : EditCodiceCollegamento, this);
    g->addWidget(ButtonCodice, 0, 0);
    g->addWidget(EditCodice, 0, 1);
    g->addWidget(ButtonDescrizione, 1, 0);
    g->addWidget(EditDescrizione, 1, 1);
    g->addWidget(EditDescrizione1, 2, 1, 1, 2);
    g->addWidget(EditDescrizione2, 3, 1, 1, 2);
    g->addWidget(EditDescrizione3, 4, 1, 1, 2);
    g->addWidget(ButtonCodiceCollegamento, 5, 0);
    g->addWidget(EditCodiceCollegamento, 5, 1);
    g->addWidget(StaticDescrizione, 6, 1);
    g->addWidget(StaticDescrizione1, 6, 2);
    g->setColumnStretch(2, 1);

    // Each change restarts the single-shot timer, so a burst of typing costs one query. Keys at 0,
    // 200 and 350 ms lead to a single lookup at about 750 ms.
    TimerCollegamento = new QTimer(this);
    TimerCollegamento->setSingleShot(true);
    TimerCollegamento->setInterval(400);
    connect(TimerCollegamento, &QTimer::timeout, this, [this] { DecodificaCollegamento(); });
    // textChanged, unlike textEdited, also fires when code sets the text, so loading a row or
    // taking a search result starts the decode too.
    connect(EditCodiceCollegamento, &QLineEdit::textChanged, this, [this] { collegamentoCambiato(); });
    // The link controls start hidden. They are still filled while hidden, so saving a row writes
    // back the link code it had.
    AbilitaCollegamento(false);
}

TCampiClassList::~TCampiClassList()
{
    // The query is closed before the transaction it runs in is ended.
    QueryCollegamento.close();
    Transazione2.forceEnd();
}

// Must run before a link can be decoded, since it supplies the parent table and connects the query
// to the database.
void TCampiClassList::Inizializza(TTabXForm* ctx, const QString& tabella, const QString& tabellaPadre)
{
    Tabella = tabella;
    TabellaPadre = tabellaPadre;
    Transazione2.setDatabase(&ctx->IBDatabase1);
    // Concurrency gives a stable snapshot, and nowait makes a lock conflict fail at once instead
    // of blocking the window.
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    QueryCollegamento.setDatabase(&ctx->IBDatabase1);
    QueryCollegamento.setTransaction(&Transazione2);
    // A failed start isn't reported: decoding restarts the transaction anyway before each lookup,
    // and its own errors end in blank descriptions.
    try {
        Transazione2.start();
    } catch (const std::exception&) {
    }
}

// Changes visibility only; texts and stored values stay as they are. The casts give the braced
// list one element type, which the loop needs.
void TCampiClassList::AbilitaCollegamento(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(ButtonCodiceCollegamento), static_cast<QWidget*>(EditCodiceCollegamento),
                       static_cast<QWidget*>(StaticDescrizione), static_cast<QWidget*>(StaticDescrizione1)})
        w->setVisible(on);
}

// The old descriptions go at once, so during the pause they don't stand beside a code they don't
// belong to.
void TCampiClassList::collegamentoCambiato()
{
    StaticDescrizione->clear();
    StaticDescrizione1->clear();
    TimerCollegamento->start();
}

void TCampiClassList::DecodificaCollegamento()
{
    // Stopping the timer spares a second lookup if this is called directly while one is pending.
    TimerCollegamento->stop();
    const QString codice = EditCodiceCollegamento->text();
    // The labels were already blanked when the text changed, so returning here leaves them empty,
    // as does a code with no matching row.
    if (codice.isEmpty() || TabellaPadre.isEmpty()) return;
    try {
        // A fresh snapshot: parent rows committed meanwhile are found.
        Transazione2.restart();
        QueryCollegamento.close();
        // A table name can't be an SQL parameter, so it is put into the text; it comes from the
        // window's setup. The code, which the user can type, is bound as a parameter.
        QueryCollegamento.setSql(QStringLiteral("SELECT DESCRIZIONE,DESCRIZIONE1 FROM %1 WHERE CODICE = :CODICE").arg(TabellaPadre));
        QueryCollegamento.setParam(QStringLiteral("CODICE"), codice);
        QueryCollegamento.open();
        if (!QueryCollegamento.isEmpty()) {
            StaticDescrizione->setText(QueryCollegamento.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
            StaticDescrizione1->setText(QueryCollegamento.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
        }
        QueryCollegamento.close();
    } catch (const std::exception&) {
        // A code the parent cannot hold (not a number) decodes to nothing.
    }
}

// ------------------------------------------------------------------ frames

TFrameClassListEdit1::TFrameClassListEdit1(QWidget* parent) : TFrameRegistroEdit1(parent)
{
    setObjectName(QStringLiteral("FrameClassListEdit1_1"));
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    Campi = new TCampiClassList(false, AreaCampi);
    LayoutCampi->addWidget(Campi, 0, 0);
}

// The field widget gets its parent table and transaction before the first mostra, because filling
// the link code can start a lookup. Call it once, or each scroll would refresh the fields twice.
void TFrameClassListEdit1::Inizializza(TTabXForm* ctx, plat::Dataset* lista, const QString& tabella,
                                       const QString& tabellaPadre)
{
    Campi->Inizializza(ctx, tabella, tabellaPadre);
    lista_ = lista;
    connect(lista, &plat::Dataset::afterScroll, this, [this] { mostra(); });
    connect(lista, &plat::Dataset::dataReset, this, [this] { mostra(); });
    mostra();
}

void TFrameClassListEdit1::mostra()
{
    // Without an open list holding at least one row, the helper below returns empty text for each
    // field, so the page is blanked.
    const bool c = lista_ && lista_->active() && !lista_->isEmpty();
    auto testo = [&](const char* campo) {
        plat::Field* f = c ? lista_->findField(QString::fromLatin1(campo)) : nullptr;
        return f ? f->asString() : QString();
    };
    Campi->EditCodice->setText(testo("CODICE"));
    Campi->EditDescrizione->setText(testo("DESCRIZIONE"));
    Campi->EditDescrizione1->setText(testo("DESCRIZIONE1"));
    Campi->EditDescrizione2->setText(testo("DESCRIZIONE2"));
    Campi->EditDescrizione3->setText(testo("DESCRIZIONE3"));
    // Setting the same text again emits no signal. Moving between two rows with the same link code
    // therefore keeps the descriptions shown and runs no query.
    Campi->EditCodiceCollegamento->setText(testo("CODICECOLLEGAMENTO"));
}

TFrameClassListEdit2::TFrameClassListEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("FrameClassListEdit2_1"));
    Campi = new TCampiClassList(true, AreaCampi);
    LayoutCampi->addWidget(Campi, 0, 0);
    // The click is connected only on this page, so the list page never opens the parent search
    // from its button.
    connect(Campi->ButtonCodiceCollegamento, &QPushButton::clicked, this, [this] { ButtonCodiceCollegamentoClick(); });
}

void TFrameClassListEdit2::Inizializza(TTabXForm* ctx, plat::Dataset* lista, const QString& tabella,
                                       const QString& tabellaPadre)
{
    Contesto = ctx;
    Lista = lista;
    Campi->Inizializza(ctx, tabella, tabellaPadre);
}

// The link button belongs to the field widget, so it is switched here in addition to what the base
// class handles.
void TFrameClassListEdit2::AbilitaControlli(bool on)
{
    TFrameRegistroEdit2::AbilitaControlli(on);
    Campi->ButtonCodiceCollegamento->setEnabled(on);
}

// Clearing the link code also clears the parent descriptions through its change signal.
void TFrameClassListEdit2::SettaPerInserimento(const QString& codice)
{
    for (QLineEdit* e : {Campi->EditDescrizione, Campi->EditDescrizione1, Campi->EditDescrizione2, Campi->EditDescrizione3,
                         Campi->EditCodiceCollegamento})
        e->clear();
    Campi->EditCodice->setText(codice);
}

void TFrameClassListEdit2::SettaPerEditazione()
{
    // With no current row the controls keep what they had; unlike mostra, this doesn't blank them.
    if (!Lista || !Lista->active() || Lista->isEmpty()) return;
    auto testo = [this](const char* campo) {
        plat::Field* f = Lista->findField(QString::fromLatin1(campo));
        return f ? f->asString() : QString();
    };
    Campi->EditCodice->setText(testo("CODICE"));
    Campi->EditDescrizione->setText(testo("DESCRIZIONE"));
    Campi->EditDescrizione1->setText(testo("DESCRIZIONE1"));
    Campi->EditDescrizione2->setText(testo("DESCRIZIONE2"));
    Campi->EditDescrizione3->setText(testo("DESCRIZIONE3"));
    Campi->EditCodiceCollegamento->setText(testo("CODICECOLLEGAMENTO"));
}

// Checks nothing itself: the typed texts go straight on, and the result is that of MemorizzaRiga.
// An empty link code is stored as NULL, so the row has no parent.
bool TFrameClassListEdit2::Memorizza(const QString& codice, int modo)
{
    const QString collegamento = Campi->EditCodiceCollegamento->text();
    const std::vector<std::pair<QString, QVariant>> valori{
        {QStringLiteral("DESCRIZIONE"), TestoONull(Campi->EditDescrizione->text())},
        {QStringLiteral("DESCRIZIONE1"), TestoONull(Campi->EditDescrizione1->text())},
        {QStringLiteral("DESCRIZIONE2"), TestoONull(Campi->EditDescrizione2->text())},
        {QStringLiteral("DESCRIZIONE3"), TestoONull(Campi->EditDescrizione3->text())},
        {QStringLiteral("CODICECOLLEGAMENTO"), collegamento.isEmpty() ? QVariant() : QVariant(collegamento)},
    };
    const QString sql = QStringLiteral("UPDATE %1 SET DESCRIZIONE = :DESCRIZIONE, DESCRIZIONE1 = :DESCRIZIONE1, "
                                       "DESCRIZIONE2 = :DESCRIZIONE2, DESCRIZIONE3 = :DESCRIZIONE3, "
                                       "CODICECOLLEGAMENTO = :CODICECOLLEGAMENTO WHERE CODICE = :CODICE")
                            .arg(Campi->Tabella);
    // The key is passed as a number when the text converts, so "12" goes as the integer 12. Other
    // text goes on unchanged.
    bool ok = false;
    const qint64 n = codice.toLongLong(&ok);
    return MemorizzaRiga(Contesto->IBDatabase1, Contesto->IBTransaction1, Campi->Tabella, sql, valori,
                         ok ? QVariant(n) : QVariant(codice), modo, Colonne, TransazioneBlocco);
}

// Describes a search in the parent table over code and two descriptions. CODICE is the only return
// field, which the click handler relies on when it takes the first part of the answer. The code
// now in the editor is passed along as the position value.
QString TFrameClassListEdit2::RichiestaRicercaCollegamento() const
{
    TZynRicerca r;
    r.ParametroArchivio = QStringLiteral("Archivio");
    r.NomeTabella = Campi->TabellaPadre;
    r.CodiceProgetto = CodiceProgetto;
    r.CodiceProgettoForm = CodiceProgetto;
    r.SituazioneForm = SituazioneRicerca;
    r.SituazioneZynGrid = SituazioneGrigliaRicerca;
    r.CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Codice"));
    r.CampiRic.Aggiungi(QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"));
    r.CampiRic.Aggiungi(QStringLiteral("DESCRIZIONE1"), QStringLiteral("Descrizione 1"));
    r.CampiRitorno << QStringLiteral("CODICE");
    r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
    TZynCampoPos& p = r.PosizionaCampo->Aggiungi();
    p.NomeCampo = QStringLiteral("CODICE");
    p.ValoreCampo = Campi->EditCodiceCollegamento->text();
    return GeneraTestoXML(r);
}

void TFrameClassListEdit2::ButtonCodiceCollegamentoClick()
{
    // Lists without a parent have nothing to search, and before Inizializza there is no context to
    // supply the user number.
    if (Campi->TabellaPadre.isEmpty() || !Contesto) return;
    QString risposta;
    try {
        // A false result leaves the link code as it was. Otherwise the answer is cut at the first
        // semicolon, so "12;" gives 12, and setting that text starts the decode just as typing
        // would.
        if (!TFinestraRegistro::RicercaUniversale()(RichiestaRicercaCollegamento(), Contesto->NumUtente, risposta))
            return;
    } catch (...) {
        plat::messageDlg(QStringLiteral("Errore nell'accesso alla DLL Azinel"), plat::MsgType::Error, plat::mbOK);
        return;
    }
    // One return field: the answer is the parent code itself.
    Campi->EditCodiceCollegamento->setText(risposta.section(QLatin1Char(';'), 0, 0));
    Campi->EditCodiceCollegamento->setFocus();
}

// ------------------------------------------------------------------ window

TClassListForm::TClassListForm(TDataModuleBase** slotDataModule, const QString& tabella, const QString& tabellaPadre,
                               QWidget* parent)
    : TFinestraRegistro(slotDataModule, parent), TabellaPadre(tabellaPadre)
{
    setObjectName(QStringLiteral("TClassListForm"));
    TTabXForm* ctx = Contesto();
    Tabella = tabella;
    // Goes with Memorizza, which turns the code into an integer key.
    ChiaveNumerica = true;
    TestoInUso = QStringLiteral("Attenzione: la classificazione corrente è in uso da un'altro utente");
    TestoCodiceInUso = QStringLiteral("Il codice specificato è già in uso");
    Colonne.SettaEtichetta(QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"));
    Colonne.SettaEtichetta(QStringLiteral("DESCRIZIONE1"), QStringLiteral("Descrizione 1"));
    Colonne.SettaEtichetta(QStringLiteral("DESCRIZIONE2"), QStringLiteral("Descrizione 2"));
    Colonne.SettaEtichetta(QStringLiteral("DESCRIZIONE3"), QStringLiteral("Descrizione 3"));
    Colonne.SettaEtichetta(QStringLiteral("CODICECOLLEGAMENTO"), QStringLiteral("Codice collegamento"));
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Impostazione ") + tabella);
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = DM()->SitClassListForm;
    SituazioneGriglia = DM()->SitGridClassList;

    FrameClassListEdit1_1 = new TFrameClassListEdit1(this);
    FrameClassListEdit2_1 = new TFrameClassListEdit2(this);
    // Only the edit frame gets these values, because it alone builds the search request. They are
    // read when the button is clicked, so setting them before Inizializza isn't essential.
    FrameClassListEdit2_1->CodiceProgetto = DM()->CodiceProgetto;
    FrameClassListEdit2_1->SituazioneRicerca = DM()->SitRicCollegamentoClassForm;
    FrameClassListEdit2_1->SituazioneGrigliaRicerca = DM()->SitRicCollegamentoClassGrid;
    // Both frames are given the same list query, so the row selected on the list page is the one
    // that editing loads.
    FrameClassListEdit1_1->Inizializza(ctx, &QueryLista, tabella, tabellaPadre);
    FrameClassListEdit2_1->Inizializza(ctx, &QueryLista, tabella, tabellaPadre);
    Frame1 = FrameClassListEdit1_1;
    Frame2 = FrameClassListEdit2_1;
    // The link is off by default, and CreaClassListForm may turn it on afterwards. Both frames
    // must exist by this point, as the call goes through each of them.
    AbilitaCollegamento(false);
    InizializzaRegistro();
    resize(640, 480);
}

TDataModuleWarf* TClassListForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Keeps the two pages alike: the link is shown on both or on neither.
void TClassListForm::AbilitaCollegamento(bool on)
{
    FrameClassListEdit1_1->AbilitaCollegamento(on);
    FrameClassListEdit2_1->AbilitaCollegamento(on);
}

// Proposes the highest code plus one, which the user may overwrite: with 41 as the maximum it
// offers 42. The number isn't reserved, so two users can be offered the same one. Only cancelling
// gives false, and codice is then left untouched.
bool TClassListForm::ChiediNuovoCodice(QString& codice)
{
    QString proposta = QStringLiteral("1");
    try {
        // Restarting takes a new snapshot, so codes that others have committed since the last read
        // count towards the maximum.
        Transazione2.restart();
        plat::Statement st(&Contesto()->IBDatabase1, &Transazione2);
        st.setSql(QStringLiteral("SELECT MAX(CODICE) FROM ") + Tabella);
        st.execQuery();
        // MAX over an empty table returns one row holding NULL, so the null test is what keeps the
        // proposal at 1. A failed query also ends with 1, without a message.
        if (!st.eof() && !st.field(0).isNull()) {
            bool ok = false;
            const qint64 massimo = st.field(0).asString().toLongLong(&ok);
            if (ok) proposta = QString::number(massimo + 1);
        }
    } catch (const std::exception&) {
    }
    QString c = proposta;
    if (!InputQuery(QStringLiteral("Nuova classificazione"), QStringLiteral("Codice"), c, this)) return false;
    codice = c.trimmed();
    return true;
}

// The link appears only if the table has a parent and its setting holds the text 1; for n = 8 that
// setting is CollegaClass7. The slot must hold a TDataModuleWarf, since the cast is unchecked. No
// parent widget is passed, so the caller has to see to the window's lifetime.
TClassListForm* CreaClassListForm(TDataModuleBase** slotDataModule, int n)
{
    const TDefClassList d = DefinizioneClassList(n);
    auto* w = new TClassListForm(slotDataModule, d.Tabella, d.TabellaPadre);
    if (!d.Interruttore.isEmpty()) {
        auto* dm = static_cast<TDataModuleWarf*>(*slotDataModule);
        if (dm->ValoreTabX(d.Interruttore, false) == QStringLiteral("1")) w->AbilitaCollegamento(true);
    }
    return w;
}

} // namespace warf
