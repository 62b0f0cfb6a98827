/*
 * Builds a search window from an XML request, lists the rows of one table and answers with values
 * of the current row joined by semicolons. The window is constructed first and then set up by
 * InizializzazioneZyn, which binds queries to one of the context's two connections, lays out the
 * search edits and opens the list. Each opening of QueryMain that the grid did not start rebuilds
 * its SQL from those edits and the request's filter, so a button only has to reopen the list.
 * MostraRicercaZyn runs the window modally on a context of its own, while CreaRicercheInPannello
 * builds it on the caller's context.
 */
#include "framework/search/ZynRicercheForm.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextStream>
#include <QVBoxLayout>

#include "framework/context/SchemaFramework.h"
#include "framework/db/Connessione.h"
#include "framework/db/Schema.h"
#include "framework/search/FiltriRicerca.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/handles/HandleTable.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Design size of the window and the places anchored to its right and bottom
// edges.
constexpr int kLarghezza = 888;
constexpr int kAltezza = 461;
// The right margin is 888 - 871 = 17 and the bottom one 461 - 419 = 42. The two button constants
// below are distances from the right edge to a button's left side, 126 and 47, so applicaAncoraggi
// can subtract them from the current width.
constexpr int kMargineDestroGriglia = kLarghezza - (5 + 866);
constexpr int kMargineBassoGriglia = kAltezza - (160 + 259);
constexpr int kDestraPulsanti = kLarghezza - 762;
constexpr int kDestraRefresh = kLarghezza - 841;

const char* const kCodici[] = {"CodiceProgetto", "SituazioneZynGrid", "CodiceProgettoForm", "SituazioneForm"};

// Gives the element and its children as text, with no whitespace added between them (indent -1).
// RicercaSecondoLivello passes the result on as a complete request, whose root is then the
// RicercaSecLiv element.
QString testoElemento(const QDomElement& e)
{
    QString s;
    QTextStream ts(&s);
    e.save(ts, -1);
    return s;
}

// Shows any exception in one message box. The two platform error types carry their own QString
// text; for the others what() is read as UTF-8.
void mostraErrore(const std::exception& e)
{
    QString testo;
    if (auto* db = dynamic_cast<const plat::DbError*>(&e)) testo = db->text();
    else if (auto* ds = dynamic_cast<const plat::DatasetError*>(&e)) testo = ds->text();
    else testo = QString::fromUtf8(e.what());
    plat::messageDlg(QStringLiteral("Errore interno\r\n\r\n") + testo, plat::MsgType::Error, plat::mbOK);
}

// Makes a column name fit for an SQL text. A plain identifier stays as it is; any other name is
// put in double quotes with inner quotes doubled, so Prezzo "A" becomes "Prezzo ""A""".
QString nomeInSQL(const QString& nome)
{
    if (isPlainIdentifier(nome)) return nome;
    QString q = nome;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

// Parses the request and requires the four codes of kCodici to be integers. An absent code reads
// as empty text, which toInt refuses, so leaving one out is an error while 0 is accepted. Spaces
// around the digits are allowed; a value beyond the int range is refused. InizializzazioneZyn
// relies on this when it converts the codes without checking again.
bool VerificaRichiestaRicerca(const QString& richiesta, QDomDocument& documento, QString& errore)
{
    if (!LeggiDocumentoRichiesta(richiesta, documento, errore)) return false;
    const QDomElement radice = documento.documentElement();
    for (const char* c : kCodici) {
        const QString nome = QString::fromLatin1(c);
        bool ok = false;
        TestoFiglio(radice, nome).trimmed().toInt(&ok);
        if (!ok) {
            errore = QStringLiteral("%1 non è un numero intero").arg(nome);
            return false;
        }
    }
    return true;
}

QString MessaggioRichiestaNonValida(const QString& errore)
{
    return QStringLiteral("Errore interno. Richiesta di ricerca non valida.\r\n\r\n") + errore;
}

// ---------------------------------------------------------------- window

TZynRicercheForm::TZynRicercheForm(TTabXForm** slotContesto, const QString& richiesta, QWidget* parent)
    : plat::Form(parent), Richiesta(richiesta), SlotContesto(slotContesto)
{
    // Only the fixed controls and the event links are made here. The request is neither parsed nor
    // checked until InizializzazioneZyn, which must run before the window is used.
    costruisciComponenti();
}

// Releases things in order of dependence: queries, transactions, data module, and last the
// context, whose members are the connections used by all the others. Each query is handled in its
// own try, so a failure in one does not stop the rest and nothing leaves the destructor.
TZynRicercheForm::~TZynRicercheForm()
{
    // The statements go before the connections they run on.
    for (plat::Query* q : {&QueryMain, &QueryAux1, &QueryAux2, &QueryDec}) {
        try {
            // Unhooked first, so that closing the query from here on no longer makes the grid save
            // its layout.
            q->beforeClose = nullptr;
            q->unprepare();
            q->setTransaction(nullptr);
            q->setDatabase(nullptr);
        } catch (...) {
        }
    }
    Transazione2.forceEnd();
    TransazioneLista.forceEnd();
    Transazione2.setDatabase(nullptr);
    TransazioneLista.setDatabase(nullptr);
    if (SlotDataModule) {
        delete *SlotDataModule;
        delete SlotDataModule;
        SlotDataModule = nullptr;
    }
    // Only a window that owns its context deletes it; in a panel the context and its slot stay
    // with the caller.
    if (Proprietaria && SlotContesto) {
        delete *SlotContesto;
        delete SlotContesto;
        SlotContesto = nullptr;
    }
    if (SlotFinestra) {
        *SlotFinestra = nullptr;
        delete SlotFinestra;
        SlotFinestra = nullptr;
    }
}

void TZynRicercheForm::costruisciComponenti()
{
    setCaption(QStringLiteral("Ricerca"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);
    resize(kLarghezza, kAltezza);

    DataSource.setDataSet(&QueryMain);
    DataSource.setAutoEdit(false);
    // A snapshot transaction that does not wait: a lock held by someone else gives an error at
    // once instead of blocking the window.
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);

    GridMain = new TGrigliaRicerche(this);
    GridMain->setObjectName(QStringLiteral("GridMain"));
    GridMain->setGeometry(5, 160, 866, 259);
    GridMain->OrderBy = true;
    // Every cell, the current row's included, is drawn in the window colour
    // with black text.
    QPalette p = GridMain->palette();
    p.setColor(QPalette::Highlight, p.color(QPalette::Base));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    GridMain->setPalette(p);

    ImagePreview = new QLabel(this);
    ImagePreview->setObjectName(QStringLiteral("ImagePreview"));
    ImagePreview->setGeometry(610, 8, 147, 140);
    ImagePreview->setAlignment(Qt::AlignCenter);

    auto pulsante = [this](const QString& nome, const QString& testo, int x, int y, int w) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(nome);
        b->setGeometry(x, y, w, 25);
        return b;
    };
    ButtonAttivaSel = pulsante(QStringLiteral("ButtonAttivaSel"), QStringLiteral("&Attiva selezione"), 762, 7, 110);
    ButtonAnnSel = pulsante(QStringLiteral("ButtonAnnSel"), QStringLiteral("A&nnulla selezione"), 762, 31, 110);
    ButtonRitorna = pulsante(QStringLiteral("ButtonRitorna"), QStringLiteral("&Ritorna"), 762, 55, 110);
    ButtonChiudi = pulsante(QStringLiteral("ButtonChiudi"), QStringLiteral("&Chiudi"), 762, 79, 110);
    ButtonRefresh = pulsante(QStringLiteral("ButtonRefresh"), QStringLiteral("±"), 841, 103, 31);

    connect(ButtonAttivaSel, &QPushButton::clicked, this, [this] { ButtonAttivaSelClick(); });
    connect(ButtonAnnSel, &QPushButton::clicked, this, [this] { ButtonAnnSelClick(); });
    // What an answer does depends on the handler given by the opener: the modal window fills the
    // result and closes, the one in a panel only fills the result. Until a handler is set the
    // button has no effect.
    connect(ButtonRitorna, &QPushButton::clicked, this, [this] {
        if (gestoreRitorna_) gestoreRitorna_();
    });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { ButtonChiudiClick(); });
    connect(ButtonRefresh, &QPushButton::clicked, this, [this] { ButtonRefreshClick(); });
    // A double click on a row answers it, as "&Ritorna" does.
    connect(GridMain, &QAbstractItemView::doubleClicked, this, [this] {
        if (ButtonRitorna->isVisible() && ButtonRitorna->isEnabled()) ButtonRitorna->click();
    });
    setKeyPreview(true);

    // The SQL is built at opening time, so whatever reopens the list picks up the present content
    // of the edits.
    QueryMain.beforeOpen = [this](plat::Dataset&) { QueryMainBeforeOpen(); };
    // Keeps the user's grid layout before the list closes. It is skipped while the grid runs its
    // own search (Tag 1) and while the layout is being edited.
    QueryMain.beforeClose = [this](plat::Dataset&) {
        if (GridMain->Tag != 1 && !GridMain->AspettoInModifica()) GridMain->SalvaAspettoGriglia();
    };
    // The preview must follow both a move to another row and a reload of the data, which may leave
    // no row at all.
    connect(&QueryMain, &plat::Dataset::afterScroll, this, [this] { aggiornaAnteprima(); });
    connect(&QueryMain, &plat::Dataset::dataReset, this, [this] { aggiornaAnteprima(); });
}

// Picks the context's second connection for a price-list request and the first one otherwise; null
// without a context. TransazioneRicerca makes the same choice, so the two results always belong
// together.
plat::Database* TZynRicercheForm::DatabaseRicerca() const
{
    TTabXForm* ctx = Contesto();
    if (!ctx) return nullptr;
    return listino_ ? &ctx->IBDatabase2 : &ctx->IBDatabase1;
}

plat::Transaction* TZynRicercheForm::TransazioneRicerca() const
{
    TTabXForm* ctx = Contesto();
    if (!ctx) return nullptr;
    return listino_ ? &ctx->IBTransaction2 : &ctx->IBTransaction1;
}

// Sets the window up from the request; false, after a message, when the request or its table name
// is refused. The order matters: listino_ chooses the connection, the connection goes to the
// queries, the missing layout tables are created, the edits are laid out, the grid is configured,
// and only then is the list opened, because opening reads all of these.
bool TZynRicercheForm::InizializzazioneZyn()
{
    QString errore;
    if (!VerificaRichiestaRicerca(Richiesta, XMLDocumentIn, errore)) {
        plat::messageDlg(MessaggioRichiestaNonValida(errore), plat::MsgType::Error, plat::mbOK);
        return false;
    }
    Radice = XMLDocumentIn.documentElement();
    NomeTabella = TestoFiglio(Radice, QStringLiteral("NomeTabella")).trimmed();
    const int codiceProgetto = TestoFiglio(Radice, QStringLiteral("CodiceProgetto")).trimmed().toInt();
    const int situazioneGriglia = TestoFiglio(Radice, QStringLiteral("SituazioneZynGrid")).trimmed().toInt();
    CodiceProgettoForm = QString::number(TestoFiglio(Radice, QStringLiteral("CodiceProgettoForm")).trimmed().toInt());
    SituazioneForm = QString::number(TestoFiglio(Radice, QStringLiteral("SituazioneForm")).trimmed().toInt());
    // The table name is pasted into the SELECT as text and cannot be a parameter, so nothing but a
    // plain identifier is let through.
    if (!isPlainIdentifier(NomeTabella)) {
        plat::messageDlg(MessaggioRichiestaNonValida(QStringLiteral("Nome tabella non valido: ") + NomeTabella),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // The system tables hold unquoted names in upper case, and colonneTabella compares with them
    // exactly: a request for "clienti" has to look up "CLIENTI".
    NomeTabella = NomeTabella.toUpper();

    // The connection searched, and the queries on it.
    listino_ = TestoFiglio(Radice, QStringLiteral("IBDatabase")) == QLatin1String("2");
    plat::Database* db = DatabaseRicerca();
    plat::Transaction* tr = TransazioneRicerca();
    Transazione2.forceEnd();
    Transazione2.setDatabase(db);
    // The three queries start on the context's transaction. QueryMain is moved a few lines below
    // to TransazioneLista, so that committing to refresh the list leaves the context's transaction
    // alone.
    for (plat::Query* q : {&QueryMain, &QueryAux1, &QueryDec}) {
        q->setDatabase(db);
        q->setTransaction(tr);
    }
    TransazioneLista.forceEnd();
    TransazioneLista.setDatabase(db);
    TransazioneLista.params = plat::readOnlyCommittedParams();
    QueryMain.setTransaction(&TransazioneLista);
    QueryAux2.setDatabase(db);
    QueryAux2.setTransaction(&Transazione2);
    try {
        // A transaction that fails to start is reported but does not stop the set-up.
        if (db && db->connected()) Transazione2.start();
    } catch (const std::exception& e) {
        mostraErrore(e);
    }

    if (db && db->connected()) CheckZynTables();
    // Must come before the list is opened: it fills campi_, from which the SQL takes its
    // conditions, and fineCampi_, which decides below where the grid starts.
    disponiCampi();

    TTabXForm* ctx = Contesto();
    GridMain->CodiceProgetto = codiceProgetto;
    GridMain->SetSituazione(situazioneGriglia);
    GridMain->Utente = ctx ? ctx->NumUtente : 0;
    GridMain->NomeTabella = NomeTabella;
    // The layouts live in the searched archive, where CheckZynTables made
    // their tables.
    GridMain->DatabaseImpostazioni = db;
    GridMain->SetSorgenteDati(&QueryMain);
    GridMain->TabellaPiccola = true;
    GridMain->DirectoryBin = ctx ? ctx->GetV(QStringLiteral("BinDir")) : QString();
    GridMain->Ditta = ctx ? ctx->Ditta : QString();
    GridMain->AbilitaRicerca = true;

    // Moves the grid down when the fields need more room than the design gives. Four single rows
    // end at 125 and leave it at its usual place; five end at 155, so the grid starts at 165 and
    // the preview becomes 155 - 15 = 140 high.
    if (fineCampi_ > 150) {
        grigliaTop_ = fineCampi_ + 10;
        ImagePreview->setGeometry(ImagePreview->x(), ImagePreview->y(), ImagePreview->width(), fineCampi_ - 15);
    }
    applicaAncoraggi();
    inizializzata_ = true;

    // The result is true even without a connection or when the list fails to open: the window then
    // appears with no rows. Positioning is tried only on a list that did open.
    if (db && db->connected() && apriLista()) posiziona();
    return true;
}

// Creates in the searched archive those of the three framework tables it lacks. Errors are shown
// and not passed on, so the window still opens on an archive where the tables cannot be made.
void TZynRicercheForm::CheckZynTables()
{
    plat::Database* db = DatabaseRicerca();
    plat::Transaction* tr = TransazioneRicerca();
    if (!db || !db->connected()) return;
    try {
        Schema completo;
        DichiaraSchemaFramework(completo);
        Schema mancanti;
        for (const QString& nome : {QStringLiteral("STOASP1"), QStringLiteral("STOPOS1"), QStringLiteral("SETGRID")}) {
            plat::Statement q(db, tr);
            q.setSql(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"));
            q.setParam(QStringLiteral("NOME"), nome);
            q.execQuery();
            const bool esiste = !q.eof();
            q.close();
            if (esiste) continue;
            // Only absent tables enter the schema to be applied. If SETGRID alone is missing,
            // applySchema receives that single declaration and the other two are not touched.
            if (const TableDecl* t = completo.findTable(nome)) mancanti.table(nome) = *t;
        }
        if (!mancanti.tables().empty()) applySchema(*db, mancanti);
        // A retaining commit keeps the transaction active for the queries that are bound to it.
        if (tr && tr->inTransaction()) tr->commitRetaining();
    } catch (const std::exception& e) {
        mostraErrore(e);
    }
}

// Lays out one row per child of CampiRic, in document order, which is also the tab order and the
// order of the SQL conditions. A row takes 30 pixels from y = 5, and a decode adds a second one:
// two fields, the first with a decode, stand at 5 and 65 and leave fineCampi_ at 95.
void TZynRicercheForm::disponiCampi()
{
    int y = 5;
    const QString focus = TestoFiglio(Radice, QStringLiteral("FocusIniziale"));
    const QString campoFile = TestoFiglio(Radice, QStringLiteral("CampoFile"));
    const QDomElement lista = Radice.firstChildElement(QStringLiteral("CampiRic"));
    QWidget* precedente = nullptr;
    for (QDomElement c = lista.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        CampoRicerca campo;
        campo.nome = TestoFiglio(c, QStringLiteral("Nome"));
        campo.elemento = c;
        const QString n = campo.nome;

        auto* etichetta = new QPushButton(TestoFiglio(c, QStringLiteral("Etichetta")), this);
        etichetta->setObjectName(QStringLiteral("B") + n);
        etichetta->setGeometry(5, y, 130, 25);
        // The caption is a flat button kept out of the focus chain; clicking it sends the focus to
        // its edit.
        etichetta->setFocusPolicy(Qt::NoFocus);
        etichetta->setFlat(true);

        // The default is in the edit before the list opens for the first time, so it already
        // restricts the first selection.
        auto* edit = new QLineEdit(TestoFiglio(c, QStringLiteral("ValoreDefault")), this);
        edit->setObjectName(QStringLiteral("FB") + n);
        edit->setGeometry(145, y + 3, 200, 21);
        campo.edit = edit;
        connect(edit, &QLineEdit::returnPressed, this, [this] { ButtonAttivaSelClick(); });
        connect(etichetta, &QPushButton::clicked, edit, [edit] { edit->setFocus(); });
        // The comparison is exact, case included. The widget is only remembered here; showEvent
        // gives it the focus.
        if (n == focus) focusIniziale_ = edit;
        if (precedente) setTabOrder(precedente, edit);
        precedente = edit;

        const QDomElement sec = c.firstChildElement(QStringLiteral("RicercaSecLiv"));
        // An element that is present but has no children counts as no second-level search. The
        // same rule holds for the decode further down.
        if (!sec.isNull() && !sec.firstChildElement().isNull()) {
            auto* b = new QPushButton(QStringLiteral("..."), this);
            b->setObjectName(QStringLiteral("BRIC") + n);
            b->setGeometry(350, y, 25, 25);
            b->setFocusPolicy(Qt::NoFocus);
            // The handler keeps the name and looks the field up when clicked. A pointer into
            // campi_ would not do, as the vector may move its items while later fields are added.
            connect(b, &QPushButton::clicked, this, [this, n] { RicercaSecondoLivello(n); });
        }
        if (!campoFile.isEmpty() && n == campoFile) {
            auto* b = new QPushButton(QStringLiteral("..."), this);
            b->setObjectName(QStringLiteral("BC") + n);
            b->setGeometry(350, y, 25, 25);
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, edit] {
                const QString file = QFileDialog::getOpenFileName(this);
                if (file.isEmpty()) return;
                edit->setText(file);
                ButtonAttivaSelClick();
            });
        }

        // A read-only control bound to the list shows this field's value in the current row,
        // beside the text being searched. It takes the window colour, so that it does not look
        // editable.
        auto* corrente = new plat::DBEdit(this);
        corrente->setObjectName(QStringLiteral("CB") + n);
        corrente->setGeometry(390, y + 3, 200, 21);
        corrente->setDataSource(&DataSource);
        corrente->setDataField(n);
        corrente->setReadOnly(true);
        corrente->setFocusPolicy(Qt::NoFocus);
        QPalette pal = corrente->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
        corrente->setPalette(pal);
        campo.valoreCorrente = corrente;
        y += 30;

        const QDomElement dec = c.firstChildElement(QStringLiteral("Decodifica"));
        if (!dec.isNull() && !dec.firstChildElement().isNull()) {
            auto* l = new QLabel(TestoFiglio(dec, QStringLiteral("Etichetta")), this);
            l->setObjectName(QStringLiteral("C") + n);
            l->setGeometry(5, y, 130, 25);
            l->setAlignment(Qt::AlignCenter);
            // y is captured by value here, before the increment below, so both decode edits land
            // on the same row as their label.
            auto nuovo = [this, &pal, y](const QString& nome, int x) {
                auto* e = new QLineEdit(this);
                e->setObjectName(nome);
                e->setGeometry(x, y + 3, 200, 21);
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                e->setPalette(pal);
                return e;
            };
            campo.decodificaRicerca = nuovo(QStringLiteral("IFFB") + n, 145);
            campo.decodificaCorrente = nuovo(QStringLiteral("IRCB") + n, 390);
            QLineEdit* dr = campo.decodificaRicerca;
            QLineEdit* dc = campo.decodificaCorrente;
            connect(edit, &QLineEdit::textChanged, dr, [this, dec, dr](const QString& t) { dr->setText(decodifica(dec, t)); });
            connect(corrente, &QLineEdit::textChanged, dc, [this, dec, dc](const QString& t) { dc->setText(decodifica(dec, t)); });
            // The default text was set before textChanged was connected, so its description has to
            // be worked out once by hand.
            dr->setText(decodifica(dec, edit->text()));
            y += 30;
        }
        campi_.push_back(campo);
    }
    fineCampi_ = y;
}

// Looks up the description that belongs to a code, for instance a customer's name from the number.
// It gives an empty text whenever there is nothing to show: empty value, no context, a name that
// is not a plain identifier, no connection, no matching row or a database error. It runs at every
// keystroke in the edit, so errors raise no message.
QString TZynRicercheForm::decodifica(const QDomElement& dec, const QString& valore)
{
    if (valore.isEmpty()) return QString();
    TTabXForm* ctx = Contesto();
    if (!ctx) return QString();
    const QString tabella = TestoFiglio(dec, QStringLiteral("TabellaCol")).trimmed();
    const QString colonna = TestoFiglio(dec, QStringLiteral("CampoCol")).trimmed();
    const QString mostrata = TestoFiglio(dec, QStringLiteral("CampoDec")).trimmed();
    if (!isPlainIdentifier(tabella) || !isPlainIdentifier(colonna) || !isPlainIdentifier(mostrata)) return QString();
    // The decode names its own archive, independently of the request: a list from the first
    // connection can show descriptions held in the price-list one.
    const bool listino = TestoFiglio(dec, QStringLiteral("IBDatabase")) == QLatin1String("2");
    plat::Database& db = listino ? ctx->IBDatabase2 : ctx->IBDatabase1;
    plat::Transaction& tr = listino ? ctx->IBTransaction2 : ctx->IBTransaction1;
    if (!db.connected()) return QString();
    QString v = valore;
    // An apostrophe is searched as an acute accent: D'Angelo is looked up as D´Angelo.
    v.replace(QLatin1Char('\''), QChar(0x00B4));
    try {
        QueryDec.close();
        // Connection and transaction are set at every lookup, because the previous decode may have
        // used the other pair.
        QueryDec.setDatabase(&db);
        QueryDec.setTransaction(&tr);
        QueryDec.setSql(QStringLiteral("SELECT FIRST 1 ") + mostrata + QStringLiteral(" FROM ") + tabella +
                        QStringLiteral(" WHERE ") + colonna + QStringLiteral(" = :VALORE"));
        QueryDec.setParam(QStringLiteral("VALORE"), v);
        QueryDec.open();
        const QString r = QueryDec.isEmpty() ? QString() : QueryDec.field(0)->asString();
        QueryDec.close();
        return r;
    } catch (const std::exception&) {
        // A value the column cannot hold (a letter for a number) decodes to
        // nothing.
        try {
            QueryDec.close();
        } catch (...) {
        }
        return QString();
    }
}

// Reads the table's columns and their type names from the system tables, in column order. An
// unknown table gives an empty list, not an error; QueryMainBeforeOpen turns that into one. Names
// are trimmed because the system tables pad them with spaces.
std::vector<TZynRicercheForm::ColonnaTabella> TZynRicercheForm::colonneTabella()
{
    std::vector<ColonnaTabella> r;
    plat::Statement q(DatabaseRicerca(), TransazioneRicerca());
    q.setSql(QStringLiteral("SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "WHERE RF.RDB$RELATION_NAME = :TABELLA ORDER BY RF.RDB$FIELD_POSITION"));
    q.setParam(QStringLiteral("TABELLA"), NomeTabella);
    for (q.execQuery(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), NomeTipoCampo(q.field(1).asInteger())});
    q.close();
    return r;
}

// The type name of a column, compared without regard to case or outer spaces. An unknown column
// gives an empty type.
QString TZynRicercheForm::tipoColonna(const std::vector<ColonnaTabella>& colonne, const QString& nome) const
{
    for (const ColonnaTabella& c : colonne)
        if (c.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0) return c.tipo;
    return QString();
}

// Rebuilds the SELECT before each opening. With columns CODICE and NOME, no text in the edits and
// no filter, it is SELECT CODICE,NOME FROM CLIENTI WHERE 1=1. The constant condition lets the
// further lines be appended as they come, with no special case for the first one.
void TZynRicercheForm::QueryMainBeforeOpen()
{
    // While the grid runs its own search the SQL is left as the grid prepared it.
    if (GridMain->Tag == 1) return;
    QueryMain.close();
    QueryMain.clearSql();
    const std::vector<ColonnaTabella> colonne = colonneTabella();
    // The exception stops the opening; apriLista catches it and shows the text.
    if (colonne.empty()) throw plat::DbError(QStringLiteral("Tabella ") + NomeTabella + QStringLiteral(" non trovata"));
    QStringList nomi;
    for (const ColonnaTabella& c : colonne) nomi << nomeInSQL(c.nome);
    QStringList righe;
    righe << QStringLiteral("SELECT ") + nomi.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + NomeTabella +
                 QStringLiteral(" WHERE 1=1 ");
    bool dataErrata = false;
    QStringList senzaNumero;
    for (const CampoRicerca& c : campi_) {
        if (!c.edit || c.edit->text().isEmpty()) continue;
        bool nonValida = false;
        const QString tipo = tipoColonna(colonne, c.nome);
        const QString linea = PrepareFilterString(c.edit->text(), tipo, c.nome, &nonValida);
        // An unusable text falls into one of two groups: on a numeric column the field is named in
        // the message below, on any other column it counts as a wrong date.
        if (nonValida && TipoCampoNumerico(tipo)) {
            // The "&" that marks the shortcut letter is removed from the caption, and a field
            // without a caption is named by its column.
            const QString etichetta = TestoFiglio(c.elemento, QStringLiteral("Etichetta")).remove(QLatin1Char('&')).trimmed();
            senzaNumero << QLatin1Char('"') + (etichetta.isEmpty() ? c.nome : etichetta) + QLatin1Char('"');
        } else if (nonValida) {
            dataErrata = true;
        }
        if (!linea.isEmpty()) righe << linea;
    }
    const QString filtro = LineaFiltroRichiesta(Radice.firstChildElement(QStringLiteral("Filtro")));
    if (!filtro.isEmpty()) righe << filtro;
    QueryMain.setSql(righe.join(QLatin1Char('\n')));
    // The grid receives the same lines as the query before it loads its layout.
    GridMain->SQLIniziale = righe;
    GridMain->CaricaAspettoGriglia();
    if (dataErrata)
        plat::messageDlg(QStringLiteral("Inserire una data valida"), plat::MsgType::Warning, plat::mbOK);
    // A text no number can hold would find nothing, or make the engine
    // refuse the list: the field is left out of the selection and named.
    if (!senzaNumero.isEmpty()) {
        const bool uno = senzaNumero.size() == 1;
        plat::messageDlg((uno ? QStringLiteral("Nel campo ") : QStringLiteral("Nei campi ")) +
                             senzaNumero.join(QStringLiteral(", ")) +
                             QStringLiteral(" va scritto un numero: solo cifre, con la virgola per i decimali e il "
                                            "segno meno davanti ai negativi (es. 12,5 o -3).\r\nLa selezione è "
                                            "applicata senza ") +
                             (uno ? QStringLiteral("quel campo.") : QStringLiteral("quei campi.")),
                         plat::MsgType::Warning, plat::mbOK);
    }
}

// Closes and reopens the list; true only if it opened. An Abort ends quietly, while other errors
// are shown. Closing first lets beforeClose keep the layout before beforeOpen loads it again.
bool TZynRicercheForm::apriLista()
{
    try {
        QueryMain.close();
        QueryMain.open();
        return true;
    } catch (const plat::Abort&) {
        return false;
    } catch (const std::exception& e) {
        mostraErrore(e);
        return false;
    }
}

// Moves the list to the row named by PosizionaCampo, if the request has one and the list is open.
// LeggiXML cuts names to 31 characters and values to 255.
void TZynRicercheForm::posiziona()
{
    const QDomElement pos = Radice.firstChildElement(QStringLiteral("PosizionaCampo"));
    if (pos.isNull() || pos.firstChildElement().isNull() || !QueryMain.active()) return;
    TZynCampoPosList lista;
    lista.LeggiXML(pos);
    QStringList campi;
    QVariantList valori;
    for (int i = 0; i < lista.Count(); ++i) {
        campi << lista.Voce(i).NomeCampo.trimmed();
        valori << lista.Voce(i).ValoreCampo;
    }
    try {
        // Case is ignored and the beginning of a value is enough: "ros" can stop on "ROSSI".
        QueryMain.locate(campi, valori, plat::loCaseInsensitive | plat::loPartialKey);
    } catch (const std::exception&) {
        // A position column the table lacks leaves the list on its first row.
    }
}

void TZynRicercheForm::aggiornaAnteprima()
{
    // Cleared before any check, so each early return leaves an empty preview and not the previous
    // row's picture.
    ImagePreview->clear();
    const QString campoFoto = TestoFiglio(Radice, QStringLiteral("CampoFoto")).trimmed();
    if (campoFoto.isEmpty() || !QueryMain.active() || QueryMain.isEmpty()) return;
    plat::Field* f = QueryMain.findField(campoFoto);
    if (!f) return;
    const QString file = f->asString().trimmed();
    if (file.isEmpty() || !QFile::exists(file)) return;
    QPixmap pm(file);
    if (pm.isNull()) return;
    ImagePreview->setPixmap(pm.scaled(ImagePreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Finds the columns that identify a row, used when the request names no return columns. It tries
// the primary key, then a unique index, then the first column, and stops at the first attempt that
// gives something; a key on ANNO and NUMERO returns both in that order. Without a connection the
// list is empty. Database errors pass to the caller.
QStringList TZynRicercheForm::GetCampiChiavePrimaria()
{
    QStringList r;
    plat::Database* db = DatabaseRicerca();
    if (!db || !db->connected()) return r;
    auto leggi = [&](const QString& sql) {
        QStringList colonne;
        plat::Statement q(db, TransazioneRicerca());
        q.setSql(sql);
        q.setParam(QStringLiteral("TABELLA"), NomeTabella);
        for (q.execQuery(); !q.eof(); q.next()) colonne << q.field(0).asString().trimmed();
        q.close();
        return colonne;
    };
    // The primary key, in the order of its segments.
    r = leggi(QStringLiteral(
        "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$RELATION_NAME = :TABELLA AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY S.RDB$FIELD_POSITION"));
    if (!r.isEmpty()) return r;
    // Else the first unique index (by name), in segment order.
    r = leggi(QStringLiteral(
        "SELECT S.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = "
        "(SELECT FIRST 1 I.RDB$INDEX_NAME FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = :TABELLA "
        "AND I.RDB$UNIQUE_FLAG = 1 ORDER BY I.RDB$INDEX_NAME) ORDER BY S.RDB$FIELD_POSITION"));
    if (!r.isEmpty()) return r;
    // Else the table's first column.
    const std::vector<ColonnaTabella> colonne = colonneTabella();
    if (!colonne.empty()) r << colonne.front().nome;
    return r;
}

// Puts in CondizioneRicerca the condition matching the present edits and the request's filter, for
// use outside the window. It starts with (1=1) for the same reason as the list's SELECT, and is
// empty when nothing restricts the rows.
void TZynRicercheForm::RitornaSQL()
{
    QString condizione;
    std::vector<ColonnaTabella> colonne;
    bool letto = false;
    for (const CampoRicerca& c : campi_) {
        if (!c.edit || c.edit->text().isEmpty()) continue;
        // The columns are read once, and only if some edit holds text. If reading fails, the list
        // stays empty and the conditions are built without a type.
        if (!letto) {
            try {
                colonne = colonneTabella();
            } catch (const std::exception&) {
            }
            letto = true;
        }
        condizione += PrepareFilterString(c.edit->text(), tipoColonna(colonne, c.nome), c.nome);
    }
    condizione += LineaFiltroRichiesta(Radice.firstChildElement(QStringLiteral("Filtro")));
    CondizioneRicerca = condizione.isEmpty() ? QString() : QStringLiteral(" (1=1) ") + condizione;
}

// Fills ValoriRitorno and CondizioneRicerca without closing the window. With return columns CODICE
// and NOME, a row holding 12 and ROSSI gives "12;ROSSI". False, after a message, when the values
// cannot be read; ValoriRitorno then keeps what it held.
bool TZynRicercheForm::ButtonRitornaFrameClick()
{
    QStringList colonne;
    const QDomElement ritorno = Radice.firstChildElement(QStringLiteral("CampiRitorno"));
    for (QDomElement c = ritorno.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        colonne << c.text().trimmed();
    try {
        if (colonne.isEmpty()) colonne = GetCampiChiavePrimaria();
        QStringList valori;
        const bool riga = QueryMain.active() && !QueryMain.isEmpty();
        for (const QString& c : colonne) {
            // Without a current row each column still contributes an empty value, so two columns
            // give ";" and the number of positions does not change.
            if (!riga) {
                valori << QString();
                continue;
            }
            plat::Field& f = QueryMain.fieldByName(c);
            valori << (f.isNull() ? QString() : f.asString());
        }
        ValoriRitorno = valori.join(QLatin1Char(';'));
    } catch (const std::exception& e) {
        mostraErrore(e);
        return false;
    }
    RitornaSQL();
    return true;
}

void TZynRicercheForm::ButtonRitornaDLLClick()
{
    // A failed answer keeps the window open.
    if (!ButtonRitornaFrameClick()) return;
    // A modal window ends its loop through the result; otherwise it is simply closed.
    if (isModal()) setModalResult(plat::mrOk);
    else close();
}

// Applies the edits by reopening the list. A failed commit is shown, but the list is reopened all
// the same.
void TZynRicercheForm::ButtonAttivaSelClick()
{
    try {
        if (plat::Transaction* tr = QueryMain.transaction(); tr && tr->inTransaction()) tr->commitRetaining();
    } catch (const std::exception& e) {
        mostraErrore(e);
    }
    QueryMain.close();
    apriLista();
}

// Empties the edits, and through textChanged their descriptions too. The filter of the request
// stays in force, since it is read from the XML at each opening.
void TZynRicercheForm::ButtonAnnSelClick()
{
    for (const CampoRicerca& c : campi_)
        if (c.edit) c.edit->clear();
    CondizioneRicerca.clear();
    ButtonAttivaSelClick();
}

// Unlike ButtonAttivaSelClick, this really ends the list's transaction and starts a new one before
// reopening, so nothing of the old transaction is carried over.
void TZynRicercheForm::ButtonRefreshClick()
{
    try {
        if (plat::Transaction* tr = QueryMain.transaction()) {
            if (tr->inTransaction()) {
                tr->commitRetaining();
                tr->commit();
            }
            tr->start();
        }
    } catch (const std::exception& e) {
        mostraErrore(e);
    }
    apriLista();
}

// The focus may be on the grid or on a widget inside it, such as a cell editor; both count as
// being on the list.
bool TZynRicercheForm::sullaLista() const
{
    const QWidget* f = focusWidget();
    return f && (f == GridMain || GridMain->isAncestorOf(f));
}

// True means the key has been used. The keypad modifier is let through because Enter on the
// numeric keypad carries it; with Ctrl, Alt or Shift the key is left to the others.
bool TZynRicercheForm::keyPressed(QKeyEvent* e)
{
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) return false;
    // Escape closes without an answer where the window has its "&Chiudi".
    if (e->key() == Qt::Key_Escape && ButtonChiudi->isVisible() && ButtonChiudi->isEnabled()) {
        ButtonChiudi->click();
        return true;
    }
    // Enter on the list answers its current row (in a search edit it still
    // applies the selection).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && sullaLista() && ButtonRitorna->isVisible() &&
        ButtonRitorna->isEnabled()) {
        ButtonRitorna->click();
        return true;
    }
    return false;
}

// The empty result tells the opener that nothing was chosen, which MostraRicercaZyn passes on as
// it is.
void TZynRicercheForm::ButtonChiudiClick()
{
    ValoriRitorno.clear();
    if (isModal()) setModalResult(plat::mrCancel);
    else close();
}

// The edit of a search field, by exact name; null if there is none, and the first one if a name
// occurs twice.
QLineEdit* TZynRicercheForm::EditRicerca(const QString& nome) const
{
    for (const CampoRicerca& c : campi_)
        if (c.nome == nome) return c.edit;
    return nullptr;
}

// Opens the nested request of a field as a modal search of its own, with the same user and this
// window as opener. A choice goes into the edit and the list is reopened with it.
void TZynRicercheForm::RicercaSecondoLivello(const QString& nome)
{
    for (const CampoRicerca& c : campi_) {
        if (c.nome != nome) continue;
        const QDomElement sec = c.elemento.firstChildElement(QStringLiteral("RicercaSecLiv"));
        // Leaving the loop here, or finding no field of that name, leads to the error message at
        // the end.
        if (sec.isNull()) break;
        QString risposta;
        TTabXForm* ctx = Contesto();
        MostraRicercaZyn(ctx ? ctx->NumUtente : 0, plat::HandleTable::instance().handleOf(this), testoElemento(sec),
                         risposta);
        // Closing the inner search without a choice keeps what was typed.
        if (risposta.isEmpty()) return;
        c.edit->setText(risposta);
        ButtonAttivaSelClick();
        return;
    }
    plat::messageDlg(QStringLiteral("Errore interno. Impossibile avviare la ricerca di secondo livello."),
                     plat::MsgType::Error, plat::mbOK);
}

void TZynRicercheForm::onClose(plat::CloseAction& action)
{
    // A window in a panel skips all of this and leaves the action as it was given.
    if (!Proprietaria) return;
    // The layout has to be saved here, while the list is still open, because the destructor
    // removes the hook that would do it.
    if (QueryMain.active() && GridMain->Tag != 1 && !GridMain->AspettoInModifica()) GridMain->SalvaAspettoGriglia();
    TTabXForm* ctx = Contesto();
    if (ctx && ctx->IBDatabase1.connected()) {
        try {
            // The position is kept in the first connection even when the list comes from the price
            // list; the opener loads it from there as well.
            SalvaPosizioneForm(this, ctx->NumUtente, SituazioneForm.toInt(), CodiceProgettoForm.toInt(), ctx->IBDatabase1);
        } catch (const std::exception&) {
            // A position that cannot be kept never stops the window closing.
        }
    }
    // The opener frees the window once its modal loop has returned.
    action = plat::CloseAction::Hide;
}

// Keeps the grid stretched and the buttons at a fixed distance from the right edge. At 888 by 461
// with the grid at 160, the formulas give back the design size, 866 by 259. The minimum of 50
// prevents a null or negative size in a very small window.
void TZynRicercheForm::applicaAncoraggi()
{
    const int w = width(), h = height();
    GridMain->setGeometry(5, grigliaTop_, qMax(50, w - 5 - kMargineDestroGriglia),
                          qMax(50, h - grigliaTop_ - kMargineBassoGriglia));
    for (QPushButton* b : {ButtonAttivaSel, ButtonAnnSel, ButtonRitorna, ButtonChiudi})
        b->move(w - kDestraPulsanti, b->y());
    ButtonRefresh->move(w - kDestraRefresh, ButtonRefresh->y());
}

void TZynRicercheForm::resizeEvent(QResizeEvent* e)
{
    plat::Form::resizeEvent(e);
    applicaAncoraggi();
}

void TZynRicercheForm::showEvent(QShowEvent* e)
{
    plat::Form::showEvent(e);
    // The focus is set again at each showing; if no field matched FocusIniziale, Qt decides.
    if (focusIniziale_) focusIniziale_->setFocus();
}

// ---------------------------------------------------------------- opening

void MostraRicercaZyn(int utente, int idFinestra, const QString& richiesta, QString& risultato)
{
    // Cleared first, so a refused request, an error or a closed window all leave the caller with
    // an empty answer.
    risultato.clear();
    QDomDocument doc;
    QString errore;
    // The request is checked before a context exists, so a bad one opens no connection. The window
    // parses the text again into its own document.
    if (!VerificaRichiestaRicerca(richiesta, doc, errore)) {
        plat::messageDlg(MessaggioRichiestaNonValida(errore), plat::MsgType::Error, plat::mbOK);
        return;
    }
    const QDomElement radice = doc.documentElement();

    auto* slotContesto = new TTabXForm*(new TTabXForm(qApp, 0));
    TTabXForm* ctx = *slotContesto;
    TZynRicercheForm* w = nullptr;
    try {
        // The user is set before any parameter is loaded, and its number also goes with each value
        // stored in the context.
        ctx->SetUserPerNum(utente);
        const QString u = QString::number(utente);
        auto registra = [&](const QString& nome) {
            ctx->Inserisci(QStringLiteral("QRV"), nome, QString(), ctx->CaricaParametro(nome), QString(), QString(),
                           QString(), QString(), u);
        };
        const QString parametro = TestoFiglio(radice, QStringLiteral("ParametroArchivio"));
        const QString percorso = TestoFiglio(radice, QStringLiteral("PercorsoArchivio"));
        // The archive is chosen in this order: the price list, then a parameter that names the
        // archive, then an explicit path, and finally the "Archivio" parameter. The first match
        // wins, so a request with both parameter and path uses the parameter.
        if (TestoFiglio(radice, QStringLiteral("IBDatabase")) == QLatin1String("2")) {
            const QString nome = QStringLiteral("Directory listino");
            registra(nome);
            // With no price-list directory configured the second connection is not touched.
            if (!ctx->GetV(nome).isEmpty()) {
                ctx->IBDatabase2.disconnect();
                ctx->ConnettiDatabase2(nome);
            }
        } else if (!parametro.isEmpty()) {
            registra(parametro);
            ctx->IBDatabase1.disconnect();
            ctx->ConnettiDatabase1(parametro);
        } else if (!percorso.isEmpty()) {
            ctx->IBDatabase1.disconnect();
            ctx->ConnettiDatabase0(percorso);
        } else {
            registra(QStringLiteral("Archivio"));
            ctx->ConnettiDatabase1(QStringLiteral("Archivio"));
        }
        // The parameter "Directory bin" is stored under the name BinDir, by which
        // InizializzazioneZyn asks for it.
        ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("BinDir"), QString(),
                       ctx->CaricaParametro(QStringLiteral("Directory bin")), QString(), QString(), QString(), QString(), u);

        w = new TZynRicercheForm(slotContesto, richiesta);
        // From here the window owns the context. Deleting the window frees both, which is why the
        // handler at the end frees the slot only when no window was created.
        w->Proprietaria = true;
        w->SlotFinestra = new TZynRicercheForm*(w);
        w->SlotDataModule = new TDataModuleBase*(CreaDataModuleRicerche(slotContesto));
        w->setCaption(w->caption() + QStringLiteral(" - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") +
                      ctx->Ditta);
        // The message has already been shown, so all that is left is to free the window.
        if (!w->InizializzazioneZyn()) {
            delete w;
            return;
        }
        // This has to follow the initialization, which reads the two codes identifying the saved
        // position.
        if (ctx->IBDatabase1.connected())
            CaricaPosizioneForm(w, ctx->NumUtente, w->SituazioneForm.toInt(), w->CodiceProgettoForm.toInt(),
                                ctx->IBDatabase1);
        ctx->ScritturaHandleDiApertura(idFinestra, plat::HandleTable::instance().handleOf(w));
        w->setGestoreRitorna([w] { w->ButtonRitornaDLLClick(); });
        w->showModal();
        // Read before the window is deleted. It holds the joined values after an answer and is
        // empty after "&Chiudi".
        risultato = w->ValoriRitorno;
        // Freed here rather than later, so that a library that opened the
        // window can be unloaded as soon as it returns.
        delete w;
    } catch (const std::exception& e) {
        mostraErrore(e);
        if (w) delete w;
        else {
            delete *slotContesto;
            delete slotContesto;
        }
    }
}

TZynRicercheForm* CreaRicercheInPannello(int utente, int idFinestra, TTabXForm** slotContesto,
                                         const QString& richiesta, QWidget* pannello)
{
    // The slot must exist, as it is dereferenced; the context in it stays the caller's and must
    // outlive the window. Proprietaria is not set, so neither closing nor deleting the window
    // frees that context.
    auto* w = new TZynRicercheForm(slotContesto, richiesta, pannello);
    w->SlotDataModule = new TDataModuleBase*(CreaDataModuleRicerche(slotContesto));
    if (TTabXForm* ctx = *slotContesto)
        w->setCaption(w->caption() + QStringLiteral(" - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") +
                      ctx->Ditta);
    if (!w->InizializzazioneZyn()) {
        delete w;
        return nullptr;
    }
    if (TTabXForm* ctx = *slotContesto) ctx->ScritturaHandleDiApertura(idFinestra, plat::HandleTable::instance().handleOf(w));
    // With this button hidden, Escape does nothing here either, because keyPressed requires it to
    // be visible.
    w->ButtonChiudi->hide();
    // The window stays open after an answer, and the values remain in it to be read.
    w->setGestoreRitorna([w] { w->ButtonRitornaFrameClick(); });
    return w;
}

void IncorporaRicercheInPannello(QWidget* finestra, QWidget* pannello)
{
    // Qt::Widget drops the window flags, so the form becomes an ordinary child of the panel.
    // Changing parent hides a widget, hence the show at the end.
    finestra->setParent(pannello, Qt::Widget);
    // A layout already on the panel is reused; otherwise one without margins is made, so the form
    // fills the panel.
    if (!pannello->layout()) {
        auto* l = new QVBoxLayout(pannello);
        l->setContentsMargins(0, 0, 0, 0);
    }
    pannello->layout()->addWidget(finestra);
    finestra->show();
}

} // namespace warf
