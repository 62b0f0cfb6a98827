/*
 * Opens or creates the database described by a data folder and its dati.ini, keeps window
 * positions in STOPOS1 and builds SQL texts. ApriDatabaseDaIni tries the server alias, then the
 * configured path, then the folder itself, and finally a server the user types into TJovIn2Form;
 * the attempts go through AttaccaOCreaDatabase, which lists the names in g_tentativi.
 * CaricaPosizioneForm restores a window and attaches a tracker of its size, which
 * SalvaPosizioneForm later reads, so a window is loaded before it is saved.
 */
#include "framework/db/Connessione.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QShowEvent>

#include "framework/context/Installazione.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowFrame.h"

namespace warf {

namespace {

// ApriDatabaseDaIni clears this list when it starts, while AttaccaOCreaDatabase only appends, so a
// direct call to the latter adds to the names of the last opening.
QStringList g_tentativi;

const QString kSezione = QStringLiteral("CONFIG");

bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// An empty string stays empty, since adding a slash would turn it into the root folder. A final
// backslash counts as a separator and is kept.
QString conSeparatoreFinale(const QString& s)
{
    if (s.isEmpty() || isSeparator(s.back())) return s;
    return s + QLatin1Char('/');
}

// A share path: two separators at the start ("\\SERVER\share" or
// "//SERVER/share"), or two consecutive backslashes anywhere.
bool eCondivisione(const QString& cartella)
{
    return cartella.contains(QStringLiteral("\\\\")) || cartella.startsWith(QStringLiteral("//"));
}

// A folder that names a definite place: absolute, a share, a drive or a
// server ("server:path").
bool eCartellaDefinita(const QString& cartella)
{
    // Also guards cartella[0] below, which needs at least one character. "C:/dati" passes through
    // its colon, while a bare "dati" is refused.
    if (cartella.trimmed().isEmpty()) return false;
    if (isSeparator(cartella[0])) return true;
    return cartella.contains(QLatin1Char(':'));
}

// The folder must already end in a separator, because the file name is appended directly. A
// missing key gives an empty string, which the callers take as not configured.
QString leggiIni(const QString& cartella, const QString& chiave)
{
    return plat::IniFile(cartella + QStringLiteral("dati.ini")).readString(kSezione, chiave, QString());
}

} // namespace

QStringList UltimiTentativiConnessione() { return g_tentativi; }

// Connects first and, on a database error, tries to create a database under the same name, so true
// means either attached or just created. The name and login stay set on `db` even when the result
// is false.
bool AttaccaOCreaDatabase(plat::Database& db, const QString& percorso, const QString& server,
                          const QString& letteraDisco, const QString& utente, const QString& password)
{
    try {
        db.disconnect();
    } catch (const plat::DbError&) {
    }
    // User and password fall back separately, so a call may give one and leave the other to the
    // administrator's.
    const QString user = utente.isEmpty() ? UtenteAmministratore() : utente;
    const QString pwd = password.isEmpty() ? PasswordAmministratore() : password;
    db.params = QStringList{QStringLiteral("user_name=") + user, QStringLiteral("password=") + pwd};
    QString nome = percorso;
    if (!server.isEmpty()) {
        QString p = percorso;
        // The drive letter of the path is replaced by the server's; a path
        // without a drive letter is used as it is.
        static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
        // Only the first character changes: "D:/dati/archivio.fdb" with letter C becomes
        // "C:/dati/archivio.fdb", and with server SRV the final name is
        // "SRV:C:/dati/archivio.fdb". Taking left(1) lets the letter be given as "C:" too.
        if (!letteraDisco.isEmpty() && drive.match(p).hasMatch()) p = letteraDisco.left(1) + p.mid(1);
        nome = server + QLatin1Char(':') + p;
    }
    db.databaseName = nome;
    // Noted before connecting, so names that fail are listed as well.
    g_tentativi << nome;
    try {
        db.connect();
        return true;
    } catch (const plat::DbError&) {
    }
    try {
        db.sqlDialect = 3;
        db.create(4096);
    } catch (const plat::DbError&) {
        return false;
    }
    plat::messageDlg(QStringLiteral("Effettuata creazione data base"), plat::MsgType::Information, plat::mbOK);
    return true;
}

// Turns a share path into "server:path" form. The result is true when the caller has to give up,
// and then `risultato` is left untouched. `condivisioneConNome` is set to true but never to false,
// so the caller must initialise it.
bool NormalizzaPercorsoRete(const QString& cartella, const QString& percorsoNelServer, QString& risultato,
                            bool& condivisioneConNome)
{
    QString resto = cartella;
    // Skips at most two leading separators, so both "//SRV/C" and "\\SRV\C" continue from the
    // server name.
    int start = 0;
    while (start < resto.size() && start < 2 && isSeparator(resto[start])) ++start;
    resto = resto.mid(start);
    int sep = -1;
    for (int i = 0; i < resto.size(); ++i)
        if (isSeparator(resto[i])) { sep = i; break; }
    const QString server = sep < 0 ? resto : resto.left(sep);
    const QString dopoServer = sep < 0 ? QString() : resto.mid(sep + 1);
    int sep2 = -1;
    for (int i = 0; i < dopoServer.size(); ++i)
        if (isSeparator(dopoServer[i])) { sep2 = i; break; }
    const QString share = sep2 < 0 ? dopoServer : dopoServer.left(sep2);

    // For "//SRV/C/dati/" the server is SRV and the share is C; mid(sep2) keeps the separator, so
    // the result is "SRV:C:/dati/".
    if (share.size() == 1) {
        // A drive shared by its letter: SERVER:C:\rest
        risultato = server + QLatin1Char(':') + share + QLatin1Char(':') + (sep2 < 0 ? QString() : dopoServer.mid(sep2));
        return false;
    }
    condivisioneConNome = true;
    // The configured path replaces the share name and all that follows it: "//SRV/archivi/dati/"
    // with "D:/dati/" gives "SRV:D:/dati/". It is used as written and ApriDatabaseDaIni appends
    // the file name directly, so it has to end in a separator.
    if (!percorsoNelServer.isEmpty()) {
        risultato = server + QLatin1Char(':') + percorsoNelServer;
        return false;
    }
    plat::messageDlg(QStringLiteral("Attenzione: il disco con gli archivi è stato condiviso in rete con un nome - ") + share +
                         QStringLiteral(" - e non con la lettera che lo identifica. Si consiglia di correggere la condivisione oppure ") +
                         QStringLiteral("di correggere manualmente la sezione Percorso Nel Server nel file Dati.ini accanto al database"),
                     plat::MsgType::Warning, plat::mbOK);
    return true;
}

// Takes server and drive letter from dati.ini and asks the user only when the server is empty. If
// the user does not confirm, `server` stays empty, which ApriDatabaseDaIni takes as a failed
// opening. `serverUsato` ends up equal to `server` in either case.
void ChiediServerDatabase(QString& server, QString& letteraDisco, const QString& cartella, QWidget* owner,
                          QString& serverUsato)
{
    server = leggiIni(cartella, QStringLiteral("Nome Server"));
    letteraDisco = leggiIni(cartella, QStringLiteral("Lettera Disco Server"));
    // The test is on the key, not on the file: a dati.ini without "Nome Server" leads to the
    // question as well.
    if (server.isEmpty()) {
        plat::messageDlg(QStringLiteral("Non trovato dati.ini"), plat::MsgType::Warning, plat::mbOK, 0, owner);
        TJovIn2Form dlg(owner);
        dlg.setCaption(QStringLiteral("Non trovato dati.ini"));
        dlg.Label1->setText(QStringLiteral("Inserire il nome del computer e la lettera della sua\r\nunità disco dove risulta ospitato (o sarà ospitato) il database"));
        dlg.Label1->move(dlg.Label1->x(), dlg.Label1->y() - 10);
        dlg.setFont(QFont(QStringLiteral("Arial"), 8));
        dlg.Edit1->clear();
        dlg.showModal();
        // Only the OK button sets this value. The answer is then written to dati.ini, so the next
        // opening finds the server there without asking.
        if (dlg.Esito == 1) {
            server = dlg.Edit1->text();
            letteraDisco = dlg.Edit2->text();
            plat::IniFile ini(cartella + QStringLiteral("dati.ini"));
            ini.writeString(kSezione, QStringLiteral("Nome Server"), server);
            // An empty letter is not written, so a value already in the file is not replaced by a
            // blank.
            if (!letteraDisco.isEmpty()) ini.writeString(kSezione, QStringLiteral("Lettera Disco Server"), letteraDisco);
        }
    }
    serverUsato = server;
}

bool ApriDatabaseDaIni(plat::Database& db, const QString& cartellaData, QString nomeFile, const QString& utente,
                       const QString& password, QWidget* owner)
{
    g_tentativi.clear();
    if (nomeFile.isEmpty()) nomeFile = QStringLiteral("archivio.fdb");
    // Refuses a relative folder before dati.ini is read or a connection is tried, so the list of
    // attempts stays empty.
    if (!eCartellaDefinita(cartellaData)) return false;
    const QString cartella = conSeparatoreFinale(cartellaData);
    QString lavoro = cartella;

    const QString nomeServer = leggiIni(cartella, QStringLiteral("Nome Server"));
    const QString alias = leggiIni(cartella, QStringLiteral("Alias"));
    // The alias needs a server in front of it, as in "SRV:alias". A failure here is not final and
    // the search goes on below.
    if (!nomeServer.isEmpty() && !alias.isEmpty()) {
        if (AttaccaOCreaDatabase(db, nomeServer + QLatin1Char(':') + alias, QString(), QString(), utente, password))
            return true;
    }

    // Once this key is set the search ends here, whether the attempt succeeds or not. With server
    // SRV and "dati\ditta" the name becomes "//SRV/dati/ditta/archivio.fdb".
    QString percorsoDatabase = leggiIni(cartella, QStringLiteral("PercorsoDatabase"));
    if (!percorsoDatabase.isEmpty()) {
        percorsoDatabase.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString folder = conSeparatoreFinale(QStringLiteral("//") + nomeServer + QLatin1Char('/') + percorsoDatabase);
        return AttaccaOCreaDatabase(db, folder + nomeFile, QString(), QString(), utente, password);
    }

    bool rinuncia = false;
    bool conNome = false;
    // A local folder skips this and is used as it stands; a share is rewritten so that the server
    // opens the file by its own path.
    if (eCondivisione(cartella)) {
        QString risultato = lavoro;
        rinuncia = NormalizzaPercorsoRete(cartella, leggiIni(cartella, QStringLiteral("Percorso Nel Server")), risultato,
                                          conNome);
        lavoro = risultato;
    }
    // NormalizzaPercorsoRete has already warned the user in this case, so no second message
    // follows.
    if (rinuncia) return false;
    bool ok = AttaccaOCreaDatabase(db, lavoro + nomeFile, QString(), QString(), utente, password);
    if (ok) return true;
    // Reached with a named share only when "Percorso Nel Server" supplied the path; the opening
    // then stops with a message instead of asking for a server.
    if (conNome) {
        plat::messageDlg(QStringLiteral("Errore: nonostante le configurazioni, il particolare percorso di rete sta rendendo impossibile l'attivazione del database"),
                         plat::MsgType::Error, plat::mbOK, 0, owner);
        return false;
    }
    QString server, lettera, usato;
    ChiediServerDatabase(server, lettera, cartella, owner, usato);
    // For the folder "C:/dati/", server SRV and letter D, the name tried is
    // "SRV:D:/dati/archivio.fdb".
    if (!server.isEmpty()) return AttaccaOCreaDatabase(db, lavoro + nomeFile, server, lettera, utente, password);
    plat::messageDlg(QStringLiteral("Apertura / creazione del database non riuscita!"), plat::MsgType::Error, plat::mbOK, 0,
                     owner);
    return false;
}

// ---------------------------------------------------------------- TJovIn2Form

TJovIn2Form::TJovIn2Form(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("JovIn2Form"));
    setCaption(QStringLiteral("Dialog"));
    setFixedSize(329, 148);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setGeometry(8, 8, 313, 97);
    Label1 = new QLabel(QStringLiteral("Inserisci data e numero:"), this);
    Label1->setGeometry(20, 20, 290, 36);
    // The box starts out holding the text "Edit1", so a caller clears it before showing the
    // dialog, as ChiediServerDatabase does.
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(20, 64, 140, 21);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(170, 64, 140, 21);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(79, 114, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annulla"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(159, 114, 75, 25);
    // The chain is circular: from Edit1, which has the focus when the dialog appears, Tab goes to
    // Edit2, then OK, then Annulla, and back to Edit1.
    setTabOrder(Edit2, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, Edit1);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TJovIn2Form::OKBtnClick()
{
    // Set along with the modal result because ChiediServerDatabase reads Esito, not the value of
    // showModal.
    Esito = 1;
    setModalResult(plat::mrOk);
}

void TJovIn2Form::CancelBtnClick()
{
    Esito = 2;
    setModalResult(plat::mrCancel);
}

void TJovIn2Form::showEvent(QShowEvent* e)
{
    plat::Dialog::showEvent(e);
    Edit1->setFocus();
}

// ---------------------------------------------------------------- positions

namespace {
// For a window x and y are the frame's corner, while w and h are the widget's size without the
// frame. Saving and loading must keep to the same convention, or a window would shift at each
// reopening.
struct Geometria { int x, y, w, h; };

// Selects the stored position of user, situation and project on `sel`.
const QString& testoPosizione()
{
    static const QString sql = QStringLiteral("SELECT POSX, POSY, DIMX, DIMY FROM STOPOS1 WHERE CODICESITUAZIONE = :S "
                                              "AND CODICEUTENTE = :U AND CODICEPROGETTO = :P");
    return sql;
}

// Leaves `sel` open on the first row, or at eof when no position is stored. The caller tests eof
// before reading fields and closes the statement.
void leggiPosizione(plat::Statement& sel, int utente, int situazione, int progetto)
{
    sel.setSql(testoPosizione());
    sel.setParam(QStringLiteral("S"), situazione);
    sel.setParam(QStringLiteral("U"), utente);
    sel.setParam(QStringLiteral("P"), progetto);
    sel.execQuery();
}

// The size the user gave a window. A window grows by itself when its layout
// asks for more room than it has (a selection bar shown, an edit page wider
// than the list): a dimension that grows just up to the window's minimum
// grew that way, and the size kept for the next opening stays the user's.
class DimensioneUtente : public QObject {
public:
    // The window is the parent and so deletes the tracker. Tracking starts from the size the
    // window has at this moment.
    explicit DimensioneUtente(QWidget* w) : QObject(w), w_(w), dimensione_(w->size())
    {
        // The class has no Q_OBJECT, so findChild cannot tell it from other QObjects by type; this
        // name is what picks it out and must match the one used in the searches.
        setObjectName(QStringLiteral("DimensioneUtente"));
        w->installEventFilter(this);
    }
    QSize dimensione() const { return dimensione_; }
    // Returns false on all paths, so the resize still reaches the window: the filter only
    // observes.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != w_ || e->type() != QEvent::Resize) return false;
        const QSize nuova = static_cast<QResizeEvent*>(e)->size();
        // Before the window appears its size is the one the code gives it.
        if (!w_->isVisible()) {
            dimensione_ = nuova;
            return false;
        }
        const QSize minima = w_->minimumSize();
        // With a kept width of 800 and a minimum of 900, growing to 900 keeps 800, growing to 1000
        // is taken as 1000, and shrinking to 700 is taken as 700. Width and height are judged
        // separately.
        const auto propria = [](int n, int prima, int minimo) { return n > prima && n <= minimo ? prima : n; };
        dimensione_ = QSize(propria(nuova.width(), dimensione_.width(), minima.width()),
                            propria(nuova.height(), dimensione_.height(), minima.height()));
        return false;
    }

private:
    QWidget* w_;
    QSize dimensione_;
};

// The window's place and size as they are now (a window's place is its
// frame's, as the window system reads it).
Geometria geometriaAttuale(QWidget* w)
{
    const QPoint p = w->isWindow() ? plat::windowFrame(w).topLeft() : w->pos();
    return {p.x(), p.y(), w->width(), w->height()};
}

// The place to store: the size is the user's own when it is tracked.
Geometria geometriaDi(QWidget* w)
{
    Geometria g = geometriaAttuale(w);
    // Looks at direct children only, so a tracker belonging to a nested widget is not mistaken for
    // this one's.
    if (auto* d = w->findChild<DimensioneUtente*>(QStringLiteral("DimensioneUtente"), Qt::FindDirectChildrenOnly)) {
        g.w = d->dimensione().width();
        g.h = d->dimensione().height();
    }
    return g;
}
} // namespace

// Compares the present geometry with the stored row and writes only when they differ. The first
// read avoids a transaction; the second, inside the transaction, decides between update and
// insert. Database failures are swallowed, so closing a window goes on regardless.
void SalvaPosizioneForm(QWidget* form, int utente, int situazione, int progetto, plat::Database& db)
{
    if (!form || !db.connected()) return;
    const Geometria g = geometriaDi(form);
    // A missing row or a NULL in one of the four columns counts as different, so incomplete rows
    // are rewritten with full values.
    auto uguale = [&g](plat::Statement& sel) {
        return !sel.eof() && !sel.field(0).isNull() && !sel.field(1).isNull() && !sel.field(2).isNull() &&
               !sel.field(3).isNull() && sel.field(0).asInteger() == g.x && sel.field(1).asInteger() == g.y &&
               sel.field(2).asInteger() == g.w && sel.field(3).asInteger() == g.h;
    };
    // A window closed where it stood: the attachment's shared read, with
    // the statement it keeps prepared, finds nothing to write, and no
    // transaction is started.
    try {
        plat::Statement& sel = db.readStatement(testoPosizione());
        leggiPosizione(sel, utente, situazione, progetto);
        const bool ferma = uguale(sel);
        // The statement belongs to the attachment and serves later reads, so it is closed before
        // leaving.
        sel.close();
        if (ferma) return;
    } catch (const std::exception&) {
        // Read again below, where the write is decided.
    }
    // A transaction of its own, so the commit below does not commit work the caller has pending
    // elsewhere.
    plat::Transaction tr(&db);
    try {
        tr.start();
        plat::Statement sel(&db, &tr);
        leggiPosizione(sel, utente, situazione, progetto);
        // Both answers are taken while the row is still open, before sel.close().
        const bool esiste = !sel.eof();
        const bool stessa = uguale(sel);
        sel.close();
        if (!stessa) {
            plat::Statement w(&db, &tr);
            // Both texts use the same seven parameter names, so one set of bindings serves either.
            w.setSql(esiste ? QStringLiteral("UPDATE STOPOS1 SET POSX = :X, POSY = :Y, DIMX = :W, DIMY = :H "
                                             "WHERE CODICESITUAZIONE = :S AND CODICEUTENTE = :U AND CODICEPROGETTO = :P")
                            : QStringLiteral("INSERT INTO STOPOS1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, "
                                             "POSX, POSY, DIMX, DIMY) VALUES (:P, :S, :U, :X, :Y, :W, :H)"));
            w.setParam(QStringLiteral("X"), g.x);
            w.setParam(QStringLiteral("Y"), g.y);
            w.setParam(QStringLiteral("W"), g.w);
            w.setParam(QStringLiteral("H"), g.h);
            w.setParam(QStringLiteral("S"), situazione);
            w.setParam(QStringLiteral("U"), utente);
            w.setParam(QStringLiteral("P"), progetto);
            w.execQuery();
        }
        // Also runs when nothing was written, to end the transaction that was started for the
        // read.
        tr.commit();
    } catch (const std::exception&) {
        // A missing or unreadable position table never keeps a window from
        // closing.
        tr.forceEnd();
    }
}

// Places a window or an inner control where the row for this user, situation and project says;
// with no row, no connection or a failed read the geometry is left alone.
void CaricaPosizioneForm(QWidget* control, int utente, int situazione, int progetto, plat::Database& db)
{
    if (!control) return;
    // From here on the window's own size is followed for SalvaPosizioneForm.
    const bool finestra = control->isWindow() &&
                          !control->findChild<DimensioneUtente*>(QStringLiteral("DimensioneUtente"), Qt::FindDirectChildrenOnly);
    // The destructor attaches the tracker on whichever path the function leaves by, including the
    // early return without a connection. It runs after the stored size has been applied, so that
    // size is the starting point; attached earlier, the tracker could take the restored size for
    // growth by layout. A window that already has a tracker gets no second one.
    struct Segui {
        QWidget* w;
        bool attivo;
        ~Segui()
        {
            if (attivo) new DimensioneUtente(w);
        }
    } segui{control, finestra};
    if (!db.connected()) return;
    try {
        // A read: the attachment's shared read transaction serves it, with
        // the statement it keeps prepared.
        plat::Statement& sel = db.readStatement(testoPosizione());
        leggiPosizione(sel, utente, situazione, progetto);
        if (!sel.eof()) {
            const int x = sel.field(0).asInteger(), y = sel.field(1).asInteger();
            const int w = sel.field(2).asInteger(), h = sel.field(3).asInteger();
            // A plat::Form places itself from screen coordinates; another top-level window is
            // moved by its frame, matching how the position was read; an inner control uses
            // coordinates within its parent.
            if (auto* f = qobject_cast<plat::Form*>(control)) f->setBoundsOnScreen(x, y, w, h);
            else if (control->isWindow()) {
                plat::moveWindowFrame(control, QPoint(x, y));
                control->resize(w, h);
            } else control->setGeometry(x, y, w, h);
        }
        sel.close();
    } catch (const std::exception&) {
        // No stored position: the form keeps its own.
    }
}

// ---------------------------------------------------------------- statements

void CreaSQLAggiornamento(plat::Query& query, const QString& tabella, const QString& tipo, plat::Query& updateObject)
{
    // The type is compared without regard to case. Any other word returns here and leaves
    // `updateObject` as it was.
    const QString t = tipo.toUpper();
    if (t != QLatin1String("UPDATE") && t != QLatin1String("INSERT")) return;
    // A separate statement is prepared, not run, just to learn the column names of the query's
    // result, so the query itself keeps its state. It uses the query's own database and
    // transaction.
    plat::Statement copia(query.database(), query.transaction());
    copia.setSql(query.sql());
    copia.prepare();
    QStringList nomi;
    for (const plat::FieldDef& d : copia.fieldDefs()) nomi << d.name;
    copia.unprepare();
    QStringList righe;
    if (t == QLatin1String("UPDATE")) {
        righe << QStringLiteral("UPDATE") + QStringLiteral("\"") + tabella + QStringLiteral("\"") << QStringLiteral("SET");
        // The comma is left off the last column: fields A and B give the lines "A=:A," and "B=:B".
        for (int i = 0; i < nomi.size(); ++i)
            righe << nomi[i] + QStringLiteral("=:") + nomi[i] + (i + 1 < nomi.size() ? QStringLiteral(",") : QString());
        updateObject.modifySql = righe.join(QLatin1Char('\n'));
    } else {
        righe << QStringLiteral("INSERT INTO") + QStringLiteral("\"") + tabella + QStringLiteral("\"") << QStringLiteral("(");
        for (int i = 0; i < nomi.size(); ++i) righe << nomi[i] + (i + 1 < nomi.size() ? QStringLiteral(",") : QString());
        righe << QStringLiteral(")") << QStringLiteral("VALUES") << QStringLiteral("(");
        // Walks the names in the same order as the column list above, so the values line up with
        // their columns.
        for (int i = 0; i < nomi.size(); ++i)
            righe << QStringLiteral(":") + nomi[i] + (i + 1 < nomi.size() ? QStringLiteral(",") : QString());
        righe << QStringLiteral(")");
        updateObject.insertSql = righe.join(QLatin1Char('\n'));
    }
}

// The quotes are part of the result, so the caller adds none. The month comes first: the fifth of
// March starts with '03/05/. An invalid date gives just the two quotes, because toString returns
// an empty string for it.
QString DataSQL(const QDate& data)
{
    return QLatin1Char('\'') + data.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

} // namespace warf
