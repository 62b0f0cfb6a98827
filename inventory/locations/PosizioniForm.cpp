/*
 * Keeps the register of warehouse locations, rows of UBICAZIONI known by warehouse and code. A new
 * location is inserted and committed as soon as its dialog is confirmed, with empty classes; the
 * edit page then fills the classes with an UPDATE, and a failed first store or a cancel deletes
 * that row again. MagazzinoModifica and CodiceModifica carry the key from the dialog or the list
 * to the edit page. Writes go through the shared IBTransaction1, while counts, range bounds and
 * label rows are read in short transactions of their own. Printing asks for a code range, copies
 * the rows into a print job and then runs it.
 */
#include "inventory/locations/PosizioniForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

#include "framework/db/ErroreSql.h"
#include "framework/print/StZynStampa.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/RigaLista.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void informazione(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }

const QString kTabella = QStringLiteral("UBICAZIONI");
const QString kACapo = QStringLiteral("\r\n");
// Matches CODICEUBICAZIONE and the two class columns, all VARCHAR(10). A warehouse number fits the
// same fields: the largest INTEGER, 2147483647, has exactly 10 digits.
constexpr int kLunghezzaCodice = 10;
// Where the window keeps its position, its grid layout and the class search.
constexpr int kSituazioneForm = 186;
constexpr int kSituazioneGriglia = 187;
constexpr int kSituazioneRicercaClasse = 188;
constexpr int kSituazioneGrigliaRicercaClasse = 189;

// NULL is shown as empty text. On the way back Memorizza passes the class texts through
// TestoONull.
QString testo(plat::Dataset& ds, const QString& colonna)
{
    plat::Field& f = ds.fieldByName(colonna);
    return f.isNull() ? QString() : f.asString();
}

// A statement on a transaction of its own, started and committed here, so
// that it sees what other users committed at this moment.
template <class F>
void inTransazionePropria(plat::Database& db, F&& f)
{
    // The transaction lives just for this call, so f must not keep a reference to it. The callers
    // declare their Statement inside the lambda, which destroys it before the commit below.
    plat::Transaction tr;
    tr.setDatabase(&db);
    // Read committed is what lets a check see rows another user committed a moment ago; with
    // nowait a conflict comes back at once as an error instead of blocking the window.
    tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                            QStringLiteral("isc_tpb_nowait")};
    tr.start();
    try {
        f(tr);
        // The commit is inside the try on purpose of order: if it fails, the rollback below still
        // runs and the caller gets the commit's error.
        tr.commit();
    } catch (...) {
        // A failure of the rollback is swallowed so that the exception reaching the caller is the
        // first one, which tells the real cause.
        try { tr.rollback(); } catch (const std::exception&) {}
        throw;
    }
}

// Counts the rows that satisfy condizione. The condition is joined to the SQL as text, so it must
// be a fixed string with :NAME placeholders, and the values typed by the user belong in valori.
qint64 contaUbicazioni(TTabXForm* ctx, const QString& condizione, const ParametriSql& valori)
{
    qint64 n = 0;
    inTransazionePropria(ctx->IBDatabase1, [&](plat::Transaction& tr) {
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, QStringLiteral("SELECT COUNT(*) FROM UBICAZIONI WHERE ") + condizione, valori);
        st.execQuery();
        n = st.eof() ? 0 : st.field(0).asInt64();
    });
    return n;
}

// The count of the dialogs' checks; nullopt, with the error shown under
// `testoErrore`, when it cannot be read.
std::optional<qint64> contaOppureErrore(TTabXForm* ctx, const QString& condizione, const ParametriSql& valori,
                                        const QString& testoErrore)
{
    try {
        // Zero and nullopt are different answers: zero means that no row matches, nullopt that the
        // count failed and the user has already been told. Callers test for nullopt before they
        // look at the number.
        return contaUbicazioni(ctx, condizione, valori);
    } catch (const std::exception& e) {
        errore(TestoErrore(testoErrore, QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

// A required field left empty: its warning, and the focus back on it.
bool mancante(QLineEdit* e, const QString& avvisoVuoto)
{
    // True means missing, so a caller returns at once. The text is not trimmed: a single blank
    // counts as filled.
    if (!e->text().isEmpty()) return false;
    avviso(avvisoVuoto);
    e->setFocus();
    return true;
}

// The "Ok" and "Cancel" row at the foot of the dialogs; "Ok" runs `conferma`.
template <class F>
void rigaOkCancel(plat::Dialog* d, QVBoxLayout* l, QPushButton*& ok, QPushButton*& cancel, F conferma)
{
    // The two pointers are references to the dialog's own members and are filled here, so they can
    // be named and connected on the next lines.
    l->addLayout(plat::RigaConfermaAnnulla(d, ok, cancel));
    ok->setObjectName(QStringLiteral("ButtonOk"));
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // The click just runs conferma; in both dialogs that method closes with mrOk once its checks
    // have passed, and otherwise leaves the dialog open with the focus on the field to correct.
    QObject::connect(ok, &QPushButton::clicked, d, conferma);
}

QLineEdit* campo(QWidget* parent, const char* nome, bool solaLettura)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    // The limit also applies to text set by code: QLineEdit cuts a longer value to 10 characters.
    e->setMaxLength(kLunghezzaCodice);
    e->setReadOnly(solaLettura);
    LarghezzaPerCaratteri(e, kLunghezzaCodice);
    if (solaLettura) {
        QPalette p = e->palette();
        // A read-only field takes the window's background colour, so that the user can tell it
        // from one that accepts typing.
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        e->setPalette(p);
    }
    return e;
}

QLabel* descrizione(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("StaticClassificazione1"));
    EtichettaDecodifica(l, 20);
    return l;
}

// Gives the folder with a closing slash, ready to be joined to a relative path: "/x/bin" becomes
// "/x/bin/". An empty setting stays empty, because adding the slash would turn "Report/ETIPOS.LBL"
// into a path from the root.
QString cartellaBin(TTabXForm* ctx)
{
    QString bin = ctx->GetV(QStringLiteral("BinDir"));
    if (!bin.isEmpty() && !bin.endsWith(QLatin1Char('/'))) bin += QLatin1Char('/');
    return bin;
}
} // namespace

// ------------------------------------------------------------------ class description

TDecodificaClasseUbicazione::TDecodificaClasseUbicazione(QLineEdit* edit, QLabel* descrizione, QObject* parent)
    : QObject(parent), edit_(edit), descrizione_(descrizione)
{
    // The look-up waits for a pause of 200 ms in the typing. Three keys at 0, 80 and 160 ms
    // restart the timer twice and cause one query, at 360 ms, instead of three.
    Timer.setSingleShot(true);
    Timer.setInterval(200);
    connect(&Timer, &QTimer::timeout, this, [this] { Decodifica(); });
    // textChanged also fires when code sets the text, so filling the field from the list or from
    // the class search brings up the description without a further call. Setting the same text
    // again fires nothing and leaves the description as it is.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        Timer.stop();
        // Cleared at once, not when the timer fires: otherwise the old description would stand
        // beside the new code during the wait.
        descrizione_->clear();
        Timer.start();
    });
}

// Looks up the description of the class now in the field. It can be called directly as well as by
// the timer, and for that reason first stops a pending run and clears the label.
void TDecodificaClasseUbicazione::Decodifica()
{
    Timer.stop();
    descrizione_->clear();
    const QString codice = edit_->text();
    // Contesto is filled by the frame's Inizializza, after construction; until then, and with an
    // empty code or a closed connection, the label stays blank.
    if (codice.isEmpty() || !Contesto || !Contesto->IBDatabase1.connected()) return;
    try {
        plat::Transaction& tr = Contesto->IBTransaction1;
        tr.startIfNeeded();
        plat::Statement st(&Contesto->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT DESCRIZIONE FROM UBICAZIONICLASS1 WHERE CODICE = :CODICE"));
        st.setParam(QStringLiteral("CODICE"), ApiceAcuto(codice));
        st.execQuery();
        // A code with no row in UBICAZIONICLASS1 is not an error here: the label stays empty and
        // the code can still be stored.
        if (!st.eof()) descrizione_->setText(st.field(0).asString());
    } catch (const std::exception&) {
        // A class that cannot be read shows no description.
    }
}

// ------------------------------------------------------------------ browse page

TPosizioniEdit1Frame::TPosizioniEdit1Frame(QWidget* parent) : TFrameRegistroEdit1(parent, true)
{
    setObjectName(QStringLiteral("PosizioniEditFrame1"));
    // All four fields are read-only on this page: they mirror the current row of the list, and
    // changes go through the edit page.
    EditMagazzino = campo(AreaCampi, "EditMagazzino", true);
    EditCodiceUbicazione = campo(AreaCampi, "EditCodiceUbicazione", true);
    EditClassificazione1 = campo(AreaCampi, "EditClassificazione1", true);
    EditClassificazione2 = campo(AreaCampi, "EditClassificazione2", true);
    StaticClassificazione1 = descrizione(AreaCampi);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Magazzino"), AreaCampi), 0, 0);
    LayoutCampi->addWidget(EditMagazzino, 0, 1);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Cod. Ubicazione"), AreaCampi), 1, 0);
    LayoutCampi->addWidget(EditCodiceUbicazione, 1, 1);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Class. 1"), AreaCampi), 2, 0);
    LayoutCampi->addWidget(EditClassificazione1, 2, 1);
    LayoutCampi->addWidget(StaticClassificazione1, 2, 2);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Class. 2"), AreaCampi), 3, 0);
    LayoutCampi->addWidget(EditClassificazione2, 3, 1);
    CheckEditaReport = new QCheckBox(QStringLiteral("Edita report"), AreaCampi);
    CheckEditaReport->setObjectName(QStringLiteral("CheckEditaReport"));
    LayoutCampi->addWidget(CheckEditaReport, 4, 1, 1, 2);
    LayoutCampi->setColumnStretch(2, 1);
    LayoutCampi->setRowStretch(5, 1);
    ButtonStampa = AggiungiPulsanti({QStringLiteral("&Stampa")}).value(0);
    ButtonStampa->setObjectName(QStringLiteral("ButtonStampa"));
    ButtonAggiorna->setObjectName(QStringLiteral("ButtonAggiorna"));
    ButtonAggiorna->setToolTip(QStringLiteral("Aggiorna"));
    // The helper is a child of the frame and is destroyed with it. It looks nothing up until
    // Inizializza gives it a context.
    DecodificaClasse = new TDecodificaClasseUbicazione(EditClassificazione1, StaticClassificazione1, this);
}

void TPosizioniEdit1Frame::Inizializza(TTabXForm* ctx, plat::Dataset* lista)
{
    DecodificaClasse->Contesto = ctx;
    // Set before SeguiLista, because the callback handed over there reads lista_ through mostra.
    // The frame borrows the dataset and does not own it.
    lista_ = lista;
    SeguiLista(this, lista, [this] { mostra(); });
}

void TPosizioniEdit1Frame::AbilitaControlli(bool on)
{
    TFrameRegistroEdit1::AbilitaControlli(on);
    // The print button is this page's own addition, so its state is set here beside the shared
    // controls.
    ButtonStampa->setEnabled(on);
}

void TPosizioniEdit1Frame::mostra()
{
    // Pairs of field and column, so that a column added to the page needs one more entry here and
    // one in SettaPerEditazione.
    const std::pair<QLineEdit*, const char*> campi[] = {{EditMagazzino, "MAGAZZINO"},
                                                         {EditCodiceUbicazione, "CODICEUBICAZIONE"},
                                                         {EditClassificazione1, "CLASSIFICAZIONE1"},
                                                         {EditClassificazione2, "CLASSIFICAZIONE2"}};
    // Writing the first class starts the 200 ms wait of DecodificaClasse, so scrolling quickly
    // through the list does not run a query for the rows passed over. Two rows in sequence with
    // the same class keep the description shown.
    for (const auto& [edit, colonna] : campi) edit->setText(TestoRigaCorrente(lista_, QString::fromLatin1(colonna), testo));
}

// ------------------------------------------------------------------ insert and edit page

TPosizioniEdit2Frame::TPosizioniEdit2Frame(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("PosizioniEditFrame2"));
    // Warehouse and code are the key in the WHERE of the UPDATE and are fixed once the row exists,
    // so just the two classes can be typed.
    EditMagazzino = campo(AreaCampi, "EditMagazzino", true);
    EditCodiceUbicazione = campo(AreaCampi, "EditCodiceUbicazione", true);
    EditClassificazione1 = campo(AreaCampi, "EditClassificazione1", false);
    EditClassificazione2 = campo(AreaCampi, "EditClassificazione2", false);
    // Read-only alone would still let Tab and the mouse stop on the key fields; without focus the
    // cursor goes straight to the classes.
    EditMagazzino->setFocusPolicy(Qt::NoFocus);
    EditCodiceUbicazione->setFocusPolicy(Qt::NoFocus);
    StaticClassificazione1 = descrizione(AreaCampi);
    ButtonClassificazione1 = new QPushButton(QStringLiteral("Class. 1"), AreaCampi);
    ButtonClassificazione1->setObjectName(QStringLiteral("ButtonClassificazione1"));
    // Without focus of its own the button can be clicked while the cursor stays in the class
    // field.
    ButtonClassificazione1->setFocusPolicy(Qt::NoFocus);
    ButtonClassificazione2 = EtichettaPulsante(QStringLiteral("Class. 2"), EditClassificazione2, AreaCampi);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Magazzino"), AreaCampi), 0, 0);
    LayoutCampi->addWidget(EditMagazzino, 0, 1);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Cod. Ubicazione"), AreaCampi), 1, 0);
    LayoutCampi->addWidget(EditCodiceUbicazione, 1, 1);
    LayoutCampi->addWidget(ButtonClassificazione1, 2, 0);
    LayoutCampi->addWidget(EditClassificazione1, 2, 1);
    LayoutCampi->addWidget(StaticClassificazione1, 2, 2);
    LayoutCampi->addWidget(ButtonClassificazione2, 3, 0);
    LayoutCampi->addWidget(EditClassificazione2, 3, 1);
    LayoutCampi->setColumnStretch(2, 1);
    LayoutCampi->setRowStretch(4, 1);
    // Tab goes from the first class to the second, then to store and cancel, whatever the order in
    // which the widgets were created.
    setTabOrder(EditClassificazione1, EditClassificazione2);
    setTabOrder(EditClassificazione2, ButtonMemorizza);
    setTabOrder(ButtonMemorizza, ButtonAnnulla);
    DecodificaClasse = new TDecodificaClasseUbicazione(EditClassificazione1, StaticClassificazione1, this);
    connect(ButtonClassificazione1, &QPushButton::clicked, this, [this] { ButtonClassificazione1Click(); });
}

void TPosizioniEdit2Frame::Inizializza(TTabXForm* ctx)
{
    Contesto = ctx;
    // Both copies are needed: Memorizza and the class search use the frame's context, the
    // description look-up uses the helper's.
    DecodificaClasse->Contesto = ctx;
}

void TPosizioniEdit2Frame::AbilitaControlli(bool on)
{
    TFrameRegistroEdit2::AbilitaControlli(on);
    ButtonClassificazione1->setEnabled(on);
}

// Prepares the page for a row that ChiediNuovoCodice has already written with both classes NULL;
// the key is shown as given and the classes start empty.
void TPosizioniEdit2Frame::SettaPerInserimento(int magazzino, const QString& codice)
{
    // Clearing comes first so that the classes of the location edited before do not end up on the
    // new one.
    for (QLineEdit* e : {EditMagazzino, EditCodiceUbicazione, EditClassificazione1, EditClassificazione2}) e->clear();
    EditMagazzino->setText(QString::number(magazzino));
    EditCodiceUbicazione->setText(codice);
    EditClassificazione1->setFocus();
}

// Fills the page from the list's current row, without a query of its own.
void TPosizioniEdit2Frame::SettaPerEditazione(plat::Dataset& lista)
{
    const std::pair<QLineEdit*, const char*> campi[] = {{EditMagazzino, "MAGAZZINO"},
                                                         {EditCodiceUbicazione, "CODICEUBICAZIONE"},
                                                         {EditClassificazione1, "CLASSIFICAZIONE1"},
                                                         {EditClassificazione2, "CLASSIFICAZIONE2"}};
    for (const auto& [edit, colonna] : campi) {
        QString t;
        // The try is inside the loop: a column that cannot be read leaves its own field empty and
        // the others are still filled. A closed or empty list gives four empty fields.
        try {
            if (lista.active() && !lista.isEmpty()) t = testo(lista, QString::fromLatin1(colonna));
        } catch (const std::exception&) {
        }
        edit->setText(t);
    }
    EditClassificazione1->setFocus();
    // With the old class selected, the first key typed replaces it.
    EditClassificazione1->selectAll();
}

// Describes the search in UBICAZIONICLASS1 and gives it as XML text. CODICE is the one return
// field, which is why the click handler takes just the first part of the answer.
QString TPosizioniEdit2Frame::RichiestaRicercaClasse() const
{
    TZynRicerca r;
    r.ParametroArchivio = QStringLiteral("Archivio");
    r.NomeTabella = QStringLiteral("UBICAZIONICLASS1");
    r.CodiceProgetto = 200;
    r.CodiceProgettoForm = 200;
    r.SituazioneForm = kSituazioneRicercaClasse;
    r.SituazioneZynGrid = kSituazioneGrigliaRicercaClasse;
    r.CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Codice"));
    r.CampiRic.Aggiungi(QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"));
    r.CampiRitorno << QStringLiteral("CODICE");
    // With a class already typed the search is asked to start on that code: "A1" in the field
    // becomes a position on CODICE = "A1". With an empty field no position is sent.
    if (!EditClassificazione1->text().isEmpty()) {
        r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
        TZynCampoPos& p = r.PosizionaCampo->Aggiungi();
        p.NomeCampo = QStringLiteral("CODICE");
        p.ValoreCampo = EditClassificazione1->text();
    }
    return GeneraTestoXML(r);
}

void TPosizioniEdit2Frame::ButtonClassificazione1Click()
{
    if (!Contesto) return;
    QString risposta;
    try {
        // False has two meanings here: if AvvisoMancanzaAzinel has a text it is shown as a
        // warning, otherwise the method ends silently. In both cases the field keeps its value.
        if (!TFinestraRegistro::RicercaUniversale()(RichiestaRicercaClasse(), Contesto->NumUtente, risposta)) {
            const QString mancanza = AvvisoMancanzaAzinel();
            if (!mancanza.isEmpty()) avviso(mancanza);
            return;
        }
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore nell'accesso alla DLL Azinel") + kACapo + QString::fromUtf8(e.what()));
        return;
    }
    // The answer is a list separated by semicolons and the code is its first part: "A1;x" gives
    // "A1". An empty first part changes nothing.
    const QString codice = risposta.section(QLatin1Char(';'), 0, 0);
    if (codice.isEmpty()) return;
    EditClassificazione1->setText(codice);
    EditClassificazione1->setFocus();
}

// Writes the two classes on the row with this key and gives true after a commit, false on any
// failure once a message has been shown. With stato 1 the row is the one just inserted for this
// page, and a failed store deletes it; with any other value a failure leaves the row as it was.
bool TPosizioniEdit2Frame::Memorizza(int magazzino, const QString& codice, int stato)
{
    // Leaving the active field first lets its own exit steps run.
    if (QWidget* w = focusWidget(); w && isAncestorOf(w)) focusNextChild();
    // The order matters: the two classes come first because the check below takes the first two
    // entries. A new column to be checked goes before MAGAZZINO, and the 2 in the slice grows with
    // it.
    const ParametriSql valori{{QStringLiteral("CLASSIFICAZIONE1"), TestoONull(EditClassificazione1->text())},
                              {QStringLiteral("CLASSIFICAZIONE2"), TestoONull(EditClassificazione2->text())},
                              {QStringLiteral("MAGAZZINO"), magazzino},
                              {QStringLiteral("CODICEUBICAZIONE"), codice}};
    // Colonne may be null, and then the check is skipped. A text back from Controlla is shown as a
    // warning before anything is written, so the new row survives and the user can correct the
    // value.
    if (Colonne) {
        const QString a = Colonne->Controlla(ParametriSql(valori.begin(), valori.begin() + 2));
        if (!a.isEmpty()) {
            avviso(a);
            return false;
        }
    }
    // Firebird treats two transactions of one connection as rivals, just like two users: a row
    // lock still held by TransazioneBlocco would make the UPDATE on IBTransaction1 conflict. It is
    // therefore let go first.
    if (TransazioneBlocco) {
        try { TransazioneBlocco->restart(); } catch (const std::exception&) {}
    }
    const QString sql = QStringLiteral(
        "UPDATE UBICAZIONI SET CLASSIFICAZIONE1 = :CLASSIFICAZIONE1, CLASSIFICAZIONE2 = :CLASSIFICAZIONE2 "
        "WHERE MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = :CODICEUBICAZIONE");
    plat::Transaction& tr = Contesto->IBTransaction1;
    QString motivo;
    try {
        tr.startIfNeeded();
        plat::Statement st(&Contesto->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, valori);
        st.execute();
        // An UPDATE that finds no row raises no error in SQL; without this test a deleted location
        // would be reported as stored.
        if (st.rowsAffected() > 0) {
            // The retaining commit makes the change permanent and keeps the transaction active for
            // the other code that shares IBTransaction1.
            tr.commitRetaining();
            return true;
        }
        // No row: another user deleted the location meanwhile.
        motivo = TestoRecordCancellato();
    } catch (const std::exception& e) {
        motivo = QString::fromUtf8(e.what());
    }
    // Reached by an exception and by an UPDATE without rows alike; motivo holds the reason in
    // either case and is shown at the end.
    SalvaErroreSql(sql, valori);
    try { tr.rollbackRetaining(); } catch (const std::exception&) {}
    // The rollback above cannot remove the new row, because ChiediNuovoCodice committed it in an
    // earlier step. It takes a DELETE with a commit of its own.
    if (stato == 1) {
        try {
            plat::Statement st(&Contesto->IBDatabase1, &tr);
            ImpostaIstruzione(st,
                              QStringLiteral("DELETE FROM UBICAZIONI WHERE MAGAZZINO = :MAGAZZINO AND "
                                             "CODICEUBICAZIONE = :CODICEUBICAZIONE"),
                              {{QStringLiteral("MAGAZZINO"), magazzino}, {QStringLiteral("CODICEUBICAZIONE"), codice}});
            st.execute();
            tr.commitRetaining();
        } catch (const std::exception& e) {
            try { tr.rollbackRetaining(); } catch (const std::exception&) {}
            // A row another user deleted meanwhile cannot be deleted again
            // (its deletion conflicts with ours): nothing is left behind then.
            bool rimasta = true;
            // rimasta starts true and stays so if the count fails as well: in doubt the user is
            // told to delete the row by hand. The count uses its own transaction, so it sees a
            // deletion that another user has committed by now.
            try {
                rimasta = contaUbicazioni(Contesto,
                                          QStringLiteral("MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = :CODICEUBICAZIONE"),
                                          {{QStringLiteral("MAGAZZINO"), magazzino},
                                           {QStringLiteral("CODICEUBICAZIONE"), codice}}) > 0;
            } catch (const std::exception&) {
            }
            // The row is gone, which is what the DELETE was for, so the message speaks of the
            // failed store and asks for no manual work.
            if (!rimasta) {
                errore(QStringLiteral("Errore interno durante il salvataggio dei dati:") + kACapo + TestoRecordCancellato());
                return false;
            }
            // Both parts of the key are in the text, since the code alone may exist in several
            // warehouses.
            errore(QStringLiteral("Errore interno durante l'annullamento:") + kACapo + QString::fromUtf8(e.what()) +
                   kACapo + kACapo + QStringLiteral("Cancellare manualmente il record con MAGAZZINO ") +
                   QString::number(magazzino) + QStringLiteral(" e CODICEUBICAZIONE ") + codice);
            return false;
        }
    }
    // Common end of a failed edit and of a failed first store whose row has been deleted.
    errore(QStringLiteral("Errore interno durante il salvataggio dei dati:") + kACapo + motivo);
    return false;
}

// ------------------------------------------------------------------ new location

TNPosizioniForm::TNPosizioniForm(TTabXForm* ctx, const QString& magazzinoCorrente, QWidget* parent)
    : plat::Dialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TNPosizioniForm"));
    setCaption(QStringLiteral("Nuova ubicazione"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ComboMagazzino = new QComboBox(this);
    ComboMagazzino->setObjectName(QStringLiteral("ComboMagazzino"));
    // A fixed-width font is needed for the list: the codes are padded to 10 places, and the
    // descriptions line up just when all characters are equally wide.
    QFont fisso(QStringLiteral("Monospace"));
    fisso.setStyleHint(QFont::TypeWriter);
    ComboMagazzino->setFont(fisso);
    EditCodiceUbicazione = new QLineEdit(this);
    EditCodiceUbicazione->setObjectName(QStringLiteral("EditCodiceUbicazione"));
    EditCodiceUbicazione->setMaxLength(kLunghezzaCodice);
    LarghezzaPerCaratteri(EditCodiceUbicazione, kLunghezzaCodice);
    g->addWidget(EtichettaPulsante(QStringLiteral("Magazzino"), ComboMagazzino, this), 0, 0);
    g->addWidget(ComboMagazzino, 0, 1);
    g->addWidget(EtichettaPulsante(QStringLiteral("Cod. Ubicazione"), EditCodiceUbicazione, this), 1, 0);
    g->addWidget(EditCodiceUbicazione, 1, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    rigaOkCancel(this, l, ButtonOk, ButtonCancel, [this] { ButtonOkClick(); });

    // A failed read shows its message and lets the dialog open with the warehouses read so far,
    // possibly none; ButtonOkClick then refuses to go on without a selection.
    try {
        plat::Transaction& tr = ctx_->IBTransaction1;
        tr.startIfNeeded();
        plat::Statement st(&ctx_->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI ORDER BY CODICE"));
        st.execQuery();
        for (; !st.eof(); st.next()) {
            const QString codice = st.field(0).asString();
            ComboMagazzino->addItem(RiempiDestra(codice, 10) + QStringLiteral(" - ") + st.field(1).asString());
            // CodiciMagazzino runs parallel to the combo: entry i is the code of item i. Magazzino
            // relies on that, so items must be added to both in the same order and the combo must
            // not be sorted.
            CodiciMagazzino << codice;
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante la lettura dei magazzini"), QString::fromUtf8(e.what())));
    }
    // indexOf gives -1 for a warehouse that is not in the list, which leaves the combo without a
    // selection. The comparison is on text: "01" does not find "1".
    ComboMagazzino->setCurrentIndex(int(CodiciMagazzino.indexOf(magazzinoCorrente.trimmed())));
    // The warehouse is usually the current one: the code is typed first.
    EditCodiceUbicazione->setFocus();
    resize(420, 120);
}

// Gives 0 when nothing is selected or the code is not a number, so the value counts as a choice
// just after ButtonOkClick has accepted the dialog.
int TNPosizioniForm::Magazzino() const
{
    const int i = ComboMagazzino->currentIndex();
    return i >= 0 && i < CodiciMagazzino.size() ? CodiciMagazzino[i].toInt() : 0;
}

void TNPosizioniForm::ButtonOkClick()
{
    // The upper bound guards the parallel list: an item without its code in CodiciMagazzino is
    // treated as no choice.
    if (ComboMagazzino->currentIndex() < 0 || ComboMagazzino->currentIndex() >= CodiciMagazzino.size()) {
        avviso(QStringLiteral("Specificare un magazzino"));
        ComboMagazzino->setFocus();
        return;
    }
    if (mancante(EditCodiceUbicazione, QStringLiteral("Specificare un'ubicazione"))) return;
    // The same conversion is applied in ChiediNuovoCodice before the INSERT; the check must look
    // for the code in the form in which it will be written.
    const QString codice = ApiceAcuto(EditCodiceUbicazione->text());
    // The index on warehouse and code does not enforce uniqueness, so this count is what keeps a
    // second row with the same pair out. The same code in another warehouse is accepted: 1/A01
    // does not block 2/A01.
    const std::optional<qint64> n =
        contaOppureErrore(ctx_, QStringLiteral("MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = :CODICEUBICAZIONE"),
                          {{QStringLiteral("MAGAZZINO"), Magazzino()}, {QStringLiteral("CODICEUBICAZIONE"), codice}},
                          QStringLiteral("Errore interno durante il controllo dell'ubicazione"));
    // The error has been shown already; the dialog stays open and the user can try again.
    if (!n) return;
    if (*n > 0) {
        avviso(QStringLiteral("L'ubicazione ") + codice + QStringLiteral(" è già presente ") +
               QStringLiteral("per il magazzino ") + QString::number(Magazzino()));
        EditCodiceUbicazione->setFocus();
        EditCodiceUbicazione->selectAll();
        return;
    }
    setModalResult(plat::mrOk);
}

// ------------------------------------------------------------------ range of the labels

TPosizioniRangeForm::TPosizioniRangeForm(TTabXForm* ctx, QWidget* parent) : plat::Dialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("TPosizioniRangeForm"));
    setCaption(QStringLiteral("Range"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EditUbicazioneInizio = new QLineEdit(this);
    EditUbicazioneInizio->setObjectName(QStringLiteral("EditUbicazioneInizio"));
    EditUbicazioneFine = new QLineEdit(this);
    EditUbicazioneFine->setObjectName(QStringLiteral("EditUbicazioneFine"));
    for (QLineEdit* e : {EditUbicazioneInizio, EditUbicazioneFine}) {
        e->setMaxLength(kLunghezzaCodice);
        LarghezzaPerCaratteri(e, kLunghezzaCodice);
    }
    g->addWidget(EtichettaPulsante(QStringLiteral("Ubicazione inizio"), EditUbicazioneInizio, this), 0, 0);
    g->addWidget(EditUbicazioneInizio, 0, 1, Qt::AlignLeft);
    g->addWidget(EtichettaPulsante(QStringLiteral("Ubicazione fine"), EditUbicazioneFine, this), 1, 0);
    g->addWidget(EditUbicazioneFine, 1, 1, Qt::AlignLeft);
    // The position of the choice is what PreparaStampa receives as tipoReport: 0 for A4, 1 for the
    // single label. Reordering the captions would swap the report files.
    RadioTipoReport = new TGruppoScelte(QStringLiteral("Tipo report"),
                                        {QStringLiteral("A4"), QStringLiteral("Etichetta singola")},
                                        {QStringLiteral("0"), QStringLiteral("1")}, this);
    RadioTipoReport->setObjectName(QStringLiteral("RadioTipoReport"));
    RadioTipoReport->SetItemIndex(0);
    g->addWidget(RadioTipoReport, 0, 2, 2, 1);
    l->addLayout(g);
    rigaOkCancel(this, l, ButtonOk, ButtonCancel, [this] { ButtonOkClick(); });

    // The bounds start on the lowest and highest code of all warehouses.
    try {
        inTransazionePropria(ctx_->IBDatabase1, [&](plat::Transaction& tr) {
            plat::Statement st(&ctx_->IBDatabase1, &tr);
            // With codes A01, B07 and C12 the dialog opens on A01 and C12. An empty table still
            // gives one row, with two NULLs, which become empty fields.
            st.setSql(QStringLiteral("SELECT MIN(CODICEUBICAZIONE), MAX(CODICEUBICAZIONE) FROM UBICAZIONI"));
            st.execQuery();
            // Leaves the lambda, not the constructor: the transaction is still committed and the
            // dialog completed.
            if (st.eof()) return;
            EditUbicazioneInizio->setText(st.field(0).isNull() ? QString() : st.field(0).asString());
            EditUbicazioneFine->setText(st.field(1).isNull() ? QString() : st.field(1).asString());
        });
    } catch (const std::exception&) {
        // The bounds stay empty for the user to type.
    }
    resize(420, 130);
}

void TPosizioniRangeForm::ButtonOkClick()
{
    // The second check runs just when the first has passed, so the user gets one warning at a
    // time, with the focus on the field it speaks of.
    if (mancante(EditUbicazioneInizio, QStringLiteral("È necessario indicare il range inizio")) ||
        mancante(EditUbicazioneFine, QStringLiteral("È necessario indicare il range fine")))
        return;
    // Codes compare as text and both ends are included: from A1 to A2 also takes in A10. A range
    // the wrong way round, such as B to A, matches nothing and gets the same warning as an empty
    // one.
    const std::optional<qint64> n =
        contaOppureErrore(ctx_, QStringLiteral("CODICEUBICAZIONE >= :INIZIO AND CODICEUBICAZIONE <= :FINE"),
                          {{QStringLiteral("INIZIO"), EditUbicazioneInizio->text()},
                           {QStringLiteral("FINE"), EditUbicazioneFine->text()}},
                          QStringLiteral("Errore interno durante la lettura delle ubicazioni"));
    if (!n) return;
    if (*n == 0) {
        avviso(QStringLiteral("Nessuna posizione trovata nel range indicato"));
        EditUbicazioneInizio->setFocus();
        return;
    }
    setModalResult(plat::mrOk);
}

// ------------------------------------------------------------------ window

TPosizioniForm::TPosizioniForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraRegistro(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TPosizioniForm"));
    TTabXForm* ctx = Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Gestione Ubicazioni"));
    Tabella = kTabella;
    CampoChiave = QStringLiteral("MAGAZZINO");
    // The order here is the order of the values in ChiaveModifica: warehouse at 0, code at 1.
    // SettaPerInserimento and SettaPerEditazione count on it.
    CampiChiave = QStringList{QStringLiteral("MAGAZZINO"), QStringLiteral("CODICEUBICAZIONE")};
    // Nuovo inserts the row itself (warehouse and code), then the edit page
    // opens at once; a failed first store deletes it and stays on the page.
    RiapriListaDopoNuovo = false;
    RitornaDopoPrimoFallito = false;
    TestoInUso = QStringLiteral("Attenzione: il record corrente è in uso da parte diun altro utente");
    Colonne.SettaEtichetta(QStringLiteral("MAGAZZINO"), QStringLiteral("Magazzino"));
    Colonne.SettaEtichetta(QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("Cod. Ubicazione"));
    Colonne.SettaEtichetta(QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("Class. 1"));
    Colonne.SettaEtichetta(QStringLiteral("CLASSIFICAZIONE2"), QStringLiteral("Class. 2"));
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = kSituazioneForm;
    SituazioneGriglia = kSituazioneGriglia;

    // The frames are created, given to the base class as Frame1 and Frame2 and initialised before
    // InizializzaRegistro, which sets up the register; the grid is named after that call.
    PosizioniEditFrame1 = new TPosizioniEdit1Frame(this);
    PosizioniEditFrame2 = new TPosizioniEdit2Frame(this);
    Frame1 = PosizioniEditFrame1;
    Frame2 = PosizioniEditFrame2;
    PosizioniEditFrame1->Inizializza(ctx, &QueryLista);
    PosizioniEditFrame2->Inizializza(ctx);
    InizializzaRegistro();
    Griglia->setObjectName(QStringLiteral("GridPosizioni"));
    // The register's commands by name, as the other windows' commands.
    Frame1->ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    Frame1->ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    Frame1->ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    // Elimina asks for a location on an empty list before the shared steps.
    Frame1->ButtonElimina->disconnect(this);
    connect(Frame1->ButtonElimina, &QPushButton::clicked, this, [this] { EliminaPosizioneClick(); });
    connect(PosizioniEditFrame1->ButtonStampa, &QPushButton::clicked, this, [this] { StampaClick(); });
    resize(640, 520);
}

// The cast is not checked at run time. It holds because the opener of this window creates a
// TDataModuleWarf; another kind of data module would need a change here.
TDataModuleWarf* TPosizioniForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Asks for warehouse and code and inserts the row at once with NULL classes. False means cancelled
// or not inserted, and then the key members are untouched; true means that a committed row exists,
// which Memorizza must complete or AnnullaClick delete.
bool TPosizioniForm::ChiediNuovoCodice(QString& codice)
{
    TTabXForm* ctx = Contesto();
    TNPosizioniForm dlg(ctx, DM()->MagazzinoCorrente, this);
    if (dlg.showModal() != plat::mrOk) return false;
    const int magazzino = dlg.Magazzino();
    const QString ubicazione = ApiceAcuto(dlg.CodiceUbicazione());
    plat::Transaction& tr = ctx->IBTransaction1;
    const QString sql = QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1, "
                                       "CLASSIFICAZIONE2) VALUES (:MAGAZZINO, :CODICEUBICAZIONE, NULL, NULL)");
    const ParametriSql valori{{QStringLiteral("MAGAZZINO"), magazzino}, {QStringLiteral("CODICEUBICAZIONE"), ubicazione}};
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, valori);
        st.execute();
        // Committed here, before the classes are known, so the row is visible to other users while
        // the edit page is open, and undoing it later takes a DELETE.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // Rolls back what the failed INSERT may have left in the shared transaction, so that a
        // later commit there does not carry it along.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        SalvaErroreSql(sql, valori);
        errore(QStringLiteral("Errore interno durante l'inserimento:") + kACapo + QString::fromUtf8(e.what()));
        return false;
    }
    // The out parameter has room for the location code alone; the warehouse reaches the edit page
    // through MagazzinoModifica. All of this is set after the commit, when the row really exists.
    MagazzinoModifica = magazzino;
    CodiceModifica = ubicazione;
    SegnapostoInserito = true;
    codice = ubicazione;
    return true;
}

// The code passed in is ignored because it is half of the key. For warehouse 2 and code A01
// ChiaveModifica becomes the pair 2, "A01".
void TPosizioniForm::SettaPerInserimento(const QString&)
{
    ChiaveModifica = QVariantList{MagazzinoModifica, CodiceModifica};
    PosizioniEditFrame2->SettaPerInserimento(MagazzinoModifica, CodiceModifica);
}

void TPosizioniForm::SettaPerEditazione()
{
    // The key is taken from ChiaveModifica and not from the texts on the page. A missing entry
    // would give 0 and an empty code, since value does not fail on a short list.
    MagazzinoModifica = ChiaveModifica.value(0).toInt();
    CodiceModifica = ChiaveModifica.value(1).toString();
    PosizioniEditFrame2->SettaPerEditazione(QueryLista);
}

bool TPosizioniForm::Memorizza(const QString&, int modo)
{
    // modo goes on as stato: 1 marks the first store of a new row and turns on the deletion after
    // a failure.
    return PosizioniEditFrame2->Memorizza(MagazzinoModifica, CodiceModifica, modo);
}

void TPosizioniForm::EliminaPosizioneClick()
{
    // Ignored while the edit page is in use, when the row on screen is being changed.
    if (Modo != 0) return;
    if (ListaVuota()) {
        avviso(QStringLiteral("Selezionare un'ubicazione"));
        return;
    }
    EliminaClick();
}

// Leaves the edit page without storing. After an edit there is nothing to undo in the table; after
// an insertion the row written by ChiediNuovoCodice has to be deleted.
void TPosizioniForm::AnnullaClick()
{
    if (Modo == 0) return;
    // Done before the DELETE, which runs on another transaction and would conflict with a lock on
    // the row still held by this one.
    try { Transazione2.restart(); } catch (const std::exception&) {}
    // The position is taken now, while the list is still open on it; RiapriLista gets it below.
    const int riga = QueryLista.recNo();
    if (Modo == 1) {
        TTabXForm* ctx = Contesto();
        plat::Transaction& tr = ctx->IBTransaction1;
        try {
            tr.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &tr);
            ImpostaIstruzione(st,
                              QStringLiteral("DELETE FROM UBICAZIONI WHERE MAGAZZINO = :MAGAZZINO AND "
                                             "CODICEUBICAZIONE = :CODICEUBICAZIONE"),
                              {{QStringLiteral("MAGAZZINO"), MagazzinoModifica},
                               {QStringLiteral("CODICEUBICAZIONE"), CodiceModifica}});
            st.execute();
            tr.commitRetaining();
        } catch (const std::exception&) {
            try { tr.rollbackRetaining(); } catch (const std::exception&) {}
            // The failure does not keep the user on the page: the message names the row to delete
            // by hand, and the method goes on to close the page and reopen the list.
            errore(QStringLiteral("Errore interno: cancellare manualmente il record con MAGAZZINO ") +
                   QString::number(MagazzinoModifica) + QStringLiteral(" e CODICEUBICAZIONE ") + CodiceModifica);
        }
    }
    // After an edit the list is reopened with the key of the edited row; after an insertion that
    // row should be gone, so the key is empty and the row number is what remains. Worked out
    // before SettaggioInterfaccia, while Modo still tells the two cases apart.
    const QVariantList chiave = Modo == 2 ? ChiaveModifica : QVariantList();
    SettaggioInterfaccia(0);
    RiapriLista(chiave, riga);
}

// Loads the report settings and one record per location into stampa, and prints nothing itself.
// The range covers all warehouses: A01 to A05 takes those codes wherever they occur. Errors of the
// database go to the caller as exceptions.
bool TPosizioniForm::PreparaStampa(TStZynStampa& stampa, const QString& inizio, const QString& fine, int tipoReport)
{
    TTabXForm* ctx = Contesto();
    stampa.Parametri.Azzera();
    stampa.Parametri.Report = cartellaBin(ctx) + (tipoReport == 1 ? QStringLiteral("Report/ETIPOS2.LBL")
                                                                  : QStringLiteral("Report/ETIPOS.LBL"));
    stampa.Parametri.Modalita = 2;
    stampa.Parametri.DirectoryTemp = ctx->GetV(QStringLiteral("TempDir"));
    stampa.Parametri.MostraPrintDialog = false;
    stampa.Parametri.MostraProgressBar = true;
    stampa.Parametri.TitoloStampa = QStringLiteral("Stampa");
    // The box on the browse page is read at this moment, so it has to be ticked before the print
    // command.
    stampa.Azione = PosizioniEditFrame1->CheckEditaReport->isChecked() ? 4 : 3;
    stampa.DatiTestata.Svuota();
    // The order of these four entries is the numbering used by Voce below: warehouse 0, code 1,
    // classes 2 and 3. An entry inserted in the middle moves the others.
    stampa.DatiTestata.Aggiungi(QStringLiteral("Magazzino"), 3, 0);
    stampa.DatiTestata.Aggiungi(QStringLiteral("CodiceUbicazione"), 1, 10);
    stampa.DatiTestata.Aggiungi(QStringLiteral("Classificazione1"), 1, 10);
    stampa.DatiTestata.Aggiungi(QStringLiteral("Classificazione2"), 1, 10);
    // Emptied before the loop, so that a stampa used twice would not print the first run's labels
    // again.
    stampa.Testate.Svuota();
    inTransazionePropria(ctx->IBDatabase1, [&](plat::Transaction& tr) {
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT * FROM UBICAZIONI WHERE CODICEUBICAZIONE >= :INIZIO AND "
                                         "CODICEUBICAZIONE <= :FINE ORDER BY MAGAZZINO, CODICEUBICAZIONE"),
                          {{QStringLiteral("INIZIO"), inizio}, {QStringLiteral("FINE"), fine}});
        st.execQuery();
        for (; !st.eof(); st.next()) {
            TStZynTestata& t = stampa.NuovaTestata();
            const plat::Value magazzino = st.fieldByName(QStringLiteral("MAGAZZINO"));
            // A NULL is not written, and the entry stays as NuovaTestata made it; the same holds
            // for the three texts below.
            if (!magazzino.isNull()) t.Voce(0).ImpostaIntero(magazzino.asInteger());
            const char* colonne[] = {"CODICEUBICAZIONE", "CLASSIFICAZIONE1", "CLASSIFICAZIONE2"};
            for (int i = 0; i < 3; ++i) {
                const plat::Value f = st.fieldByName(QString::fromLatin1(colonne[i]));
                // Entry 0 is the warehouse, hence i + 1: CODICEUBICAZIONE at i = 0 goes into entry
                // 1, CLASSIFICAZIONE2 at i = 2 into entry 3.
                if (!f.isNull()) t.Voce(i + 1).ImpostaTesto(f.asString());
            }
        }
    });
    // The dialog has already found rows in this range, but they may have been deleted since; the
    // caller reports that case on its own.
    return stampa.Testate.Conteggio() > 0;
}

void TPosizioniForm::StampaClick()
{
    if (Modo != 0) return;
    // The dialog is a local object that outlives showModal, so its fields can still be read for
    // PreparaStampa after it has closed.
    TPosizioniRangeForm dlg(Contesto(), this);
    if (dlg.showModal() != plat::mrOk) return;
    TStZynStampa stampa(this);
    bool righe = false;
    try {
        righe = PreparaStampa(stampa, dlg.EditUbicazioneInizio->text(), dlg.EditUbicazioneFine->text(),
                              dlg.RadioTipoReport->ItemIndex());
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore durante la stampa:") + kACapo + QString::fromUtf8(e.what()));
        return;
    }
    if (!righe) {
        informazione(QStringLiteral("Nessuna ubicazione da stampare"));
        return;
    }
    // The rows have been copied into stampa and the reading transaction is over, so it does not
    // stay open however long the print takes.
    stampa.EseguiConMessaggio();
}

} // namespace warf
