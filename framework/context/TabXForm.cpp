/*
 * Keeps the context a window module works in: five archive connections and the user database, each
 * with its own default transaction, the current user and company, and an in-memory table of call
 * parameters. Modo decides where user data comes from: 1 reads the parameters from an ini file, 3
 * leaves the user database unopened. The user has to be set before parameters are read, because
 * number, name and company form their keys. Likewise the archive paths must be in the call
 * parameters before ConnettiDatabase1 to 5 look them up. Changes to the user's parameters end by
 * rebuilding the text copy in UTENTI.
 */
#include "framework/context/TabXForm.h"

#include <QDir>

#include "framework/db/Connessione.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
// Used both where the constructor creates the fields and where the methods look them up, so the
// two sides share one spelling.
const QString kTipo = QStringLiteral("Tipo");
const QString kNome = QStringLiteral("Nome");
const QString kTesto = QStringLiteral("Testo");
const QString kMemo = QStringLiteral("Memo");
const QString kUtente = QStringLiteral("Utente");
} // namespace

void DividiPercorsoArchivio(const QString& percorso, QString& cartella, QString& nomeFile)
{
    // The search runs from the right, so the last separator decides and stays with the folder:
    // "C:\dati\ditta.fdb" gives "C:\dati\" and "ditta.fdb". The colon counts too, so
    // "server:ditta.fdb" gives "server:" and "ditta.fdb". With no separator cut stays -1, the
    // folder is empty and the whole text is the file name.
    int cut = -1;
    for (int i = int(percorso.size()) - 1; i >= 0; --i) {
        const QChar c = percorso[i];
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')) { cut = i; break; }
    }
    cartella = percorso.left(cut + 1);
    nomeFile = percorso.mid(cut + 1);
}

TTabXForm::TTabXForm(QObject* owner, int modo) : QObject(owner), Modo(modo)
{
    IBTransaction1.setDatabase(&IBDatabase1);
    // Snapshot isolation without waiting: the windows see a stable state of the archive, and a
    // lock conflict raises an error at once instead of freezing the window until the other user is
    // done.
    IBTransaction1.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // The windows' main transaction ends once a use that only read is done,
    // so that a window open all day holds back no row version others delete.
    plat::setEndWhenIdle(IBTransaction1);
    IBDatabase1.defaultTransaction = &IBTransaction1;
    IBTransaction2.setDatabase(&IBDatabase2);
    IBDatabase2.defaultTransaction = &IBTransaction2;
    IBTransaction3.setDatabase(&IBDatabase3);
    IBDatabase3.defaultTransaction = &IBTransaction3;
    IBTransaction4.setDatabase(&IBDatabase4);
    IBDatabase4.defaultTransaction = &IBTransaction4;
    IBTransaction5.setDatabase(&IBDatabase5);
    IBDatabase5.defaultTransaction = &IBTransaction5;
    TransazioneUser.setDatabase(&IBDatabaseUser);
    IBDatabaseUser.defaultTransaction = &TransazioneUser;
    // So do those of the other archives and of the user database. The
    // user database's reads that only read (the user, the parameters) go
    // through its read-only read-committed transaction, which holds nothing
    // back however long a window, or a dialog opened just after them, stays.
    for (plat::Transaction* t : {&IBTransaction2, &IBTransaction3, &IBTransaction4, &IBTransaction5, &TransazioneUser})
        plat::setEndWhenIdle(*t);
    QueryQorvine.setDatabase(&IBDatabaseUser);
    QueryQorvine.setTransaction(&TransazioneUser);

    MemTabX.addField(QStringLiteral("Codice"), plat::FieldType::AutoInc);
    MemTabX.addField(kTipo, plat::FieldType::Text, 10);
    MemTabX.addField(kNome, plat::FieldType::Text, 64);
    MemTabX.addField(QStringLiteral("Numero"), plat::FieldType::BigInt);
    MemTabX.addField(kTesto, plat::FieldType::Text, 128);
    MemTabX.addField(QStringLiteral("Data"), plat::FieldType::Date);
    MemTabX.addField(kMemo, plat::FieldType::Memo);
    MemTabX.addField(QStringLiteral("Livello1"), plat::FieldType::SmallInt);
    MemTabX.addField(QStringLiteral("Livello2"), plat::FieldType::SmallInt);
    MemTabX.addField(kUtente, plat::FieldType::SmallInt);

    CartellaProgramma = plat::programFolder();
    // Modo 3 skips the whole user side: no image paths, no "user" folder, no user database and no
    // TABSCRIPT. The call parameters below are available in every mode.
    if (Modo != 3) {
        FileVerde = CartellaProgramma + QStringLiteral("Grafica/Verde.bmp");
        FileRosso = CartellaProgramma + QStringLiteral("Grafica/Rosso.bmp");
        QDir().mkpath(CartellaProgramma + QStringLiteral("user"));
        // When the open returns false, the user is told and construction goes on, so an existing
        // context does not prove that the user database is connected. creaTabScript checks this
        // for itself.
        if (!ApriDatabaseDaIni(IBDatabaseUser, CartellaProgramma + QStringLiteral("user/"), QStringLiteral("user.fdb")))
            plat::messageDlg(QStringLiteral("Errore inizializzazione database utenti"), plat::MsgType::Error, plat::mbOK);
        creaTabScript();
    }
    // Opened only after the fields above are defined. Inserisci opens it again if it finds it
    // closed.
    MemTabX.open();
}

TTabXForm::~TTabXForm()
{
    // The query works on the user database, so it is closed before the loop disconnects that
    // database.
    QueryQorvine.close();
    for (plat::Database* db : {&IBDatabase1, &IBDatabase2, &IBDatabase3, &IBDatabase4, &IBDatabase5, &IBDatabaseUser}) {
        // Each disconnect has its own try: an exception leaving a destructor would end the
        // program, and one connection that fails must not keep the following ones from being
        // closed.
        try {
            db->disconnect();
        } catch (const std::exception&) {
        }
    }
}

void TTabXForm::creaTabScript()
{
    if (!IBDatabaseUser.connected()) return;
    // Once found or made in a user database, the table stays: every later
    // context of the program on the same database asks no more.
    if (AccertatoSuArchivio(IBDatabaseUser, QStringLiteral("TABSCRIPT"))) return;
    // Two programs starting at once both find it missing: the one that
    // comes second finds it created and says nothing.
    try {
        // CreaSeManca gets the test and the creation as two separate functions. The creation
        // reports its failure by throwing, which is why the inner catch passes the exception on.
        CreaSeManca([this] { return EsisteTabella(QStringLiteral("TABSCRIPT"), IBDatabaseUser); },
                    [this] {
                        // A transaction of its own, so that the new table is committed by itself
                        // and no pending work of TransazioneUser is committed or undone with it.
                        // Other connections see the table only after this commit.
                        plat::Transaction tr(&IBDatabaseUser);
                        tr.start();
                        try {
                            plat::Statement c(&IBDatabaseUser, &tr);
                            c.setSql(QStringLiteral(
                                "CREATE TABLE TABSCRIPT (PROGETTO VARCHAR(15) NOT NULL, SCRIPTFORM VARCHAR(15) NOT NULL, "
                                "CONTESTO SMALLINT NOT NULL, UTENTE VARCHAR(15) NOT NULL, DESCRIZIONESITUAZIONE BLOB, "
                                "SCRIPT BLOB, MODIFICATODAUTENTE SMALLINT, DATAULTIMAMODIFICA DATE, STATUS SMALLINT, "
                                "CONSTRAINT JOVTAB_CHIAVEPRIMARIA PRIMARY KEY (PROGETTO, SCRIPTFORM, CONTESTO, UTENTE))"));
                            c.execQuery();
                            c.close();
                            tr.commit();
                        } catch (...) {
                            tr.forceEnd();
                            throw;
                        }
                    });
        // Reached only when nothing was thrown. After a failure the table is not noted as present,
        // so the next context tries again.
        AnnotaAccertatoSuArchivio(IBDatabaseUser, QStringLiteral("TABSCRIPT"));
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Errore interno di CREATE: impossibile creare la tabella TABSCRIPT"),
                         plat::MsgType::Error, plat::mbOK);
    }
}

// ---------------------------------------------------------------- users

void TTabXForm::SetUserPerNum(int numero)
{
    // An unknown number is kept as it is, while NomeUtente becomes empty. The order matters: the
    // name must be read before the company, since Modo 0 looks the company up by name and Modo 1
    // needs the name for the ini file's path. In the other modes Ditta stays as it was.
    NumUtente = numero;
    plat::Statement q(&IBDatabaseUser, &IBDatabaseUser.readTransaction());
    q.setSql(QStringLiteral("SELECT NOMEUTENTE FROM UTENTI WHERE CODICE = :CODICE"));
    q.setParam(QStringLiteral("CODICE"), numero);
    q.execQuery();
    NomeUtente = q.eof() ? QString() : q.field(0).asString();
    q.close();
    if (Modo == 0) {
        plat::Statement d(&IBDatabaseUser, &IBDatabaseUser.readTransaction());
        d.setSql(QStringLiteral("SELECT DITTA FROM UTENTI WHERE NOMEUTENTE = :NOME"));
        d.setParam(QStringLiteral("NOME"), NomeUtente);
        d.execQuery();
        Ditta = d.eof() ? QString() : d.field(0).asString();
        d.close();
        CaricaQorvine(numero);
    } else if (Modo == 1) {
        Ditta = plat::IniFile(FileIniUtente()).readString(QStringLiteral("STATUS MACCHINA"), QStringLiteral("UltimaDitta"), QString());
    }
}

void TTabXForm::SetUserPerNome(const QString& nome)
{
    // An empty or unknown name gives code 0, and SetUserPerNum still runs with it, so the data of
    // the previous user does not stay in place.
    int codice = 0;
    if (!nome.isEmpty()) {
        plat::Statement q(&IBDatabaseUser, &IBDatabaseUser.readTransaction());
        q.setSql(QStringLiteral("SELECT CODICE FROM UTENTI WHERE NOMEUTENTE = :NOME"));
        q.setParam(QStringLiteral("NOME"), nome);
        q.execQuery();
        if (!q.eof() && !q.field(0).isNull()) codice = q.field(0).asInteger();
    }
    SetUserPerNum(codice);
}

// Looks up a name without touching the current user, unlike SetUserPerNum.
QString TTabXForm::DecodificaNomeUser(int numero)
{
    plat::Statement q(&IBDatabaseUser, &IBDatabaseUser.readTransaction());
    q.setSql(QStringLiteral("SELECT NOMEUTENTE FROM UTENTI WHERE CODICE = :CODICE"));
    q.setParam(QStringLiteral("CODICE"), numero);
    q.execQuery();
    return q.eof() ? QString() : q.field(0).asString();
}

int TTabXForm::ProfiloSicurezzaUtente()
{
    // Read fresh at every window (read committed), on a statement prepared once.
    plat::Statement& q = IstruzionePerTesto(istruzioniTabX_, IBDatabaseUser, IBDatabaseUser.readTransaction(),
                                            QStringLiteral("SELECT PROFILOSICUREZZA FROM UTENTI WHERE CODICE = :CODICE"));
    q.setParam(QStringLiteral("CODICE"), NumUtente);
    q.execQuery();
    // A user without a row and a null profile both count as 0.
    const int profilo = q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
    // The statement is kept for later calls, so its cursor is closed here, after the value has
    // been copied out; the next call executes it again.
    q.close();
    return profilo;
}

bool TTabXForm::VerificaPasswordUser(const QString& nome, const QString& password)
{
    if (Modo != 0) return true;
    if (nome.isEmpty()) return false;
    plat::Statement q(&IBDatabaseUser, &IBDatabaseUser.readTransaction());
    q.setSql(QStringLiteral("SELECT PWDUTENTE FROM UTENTI WHERE NOMEUTENTE = :NOME"));
    q.setParam(QStringLiteral("NOME"), nome);
    q.execQuery();
    if (q.eof()) return false;
    const QString stored = q.field(0).asString();
    if (stored.isEmpty()) return true;
    return password == stored;
}

void TTabXForm::CaricaUser(QStringList& lista)
{
    // Names are appended in order of code and the list is not emptied first, so a caller that
    // reuses a list has to clear it.
    plat::Statement q(&IBDatabaseUser, &IBDatabaseUser.readTransaction());
    q.setSql(QStringLiteral("SELECT NOMEUTENTE FROM UTENTI ORDER BY CODICE"));
    for (q.execQuery(); !q.eof(); q.next()) lista << q.field(0).asString();
}

// ---------------------------------------------------------------- call parameters

int TTabXForm::rigaDi(const QString& nome) const
{
    // Reads the rows by index and leaves the table's current row where it is, which is what lets
    // the getters be const. The comparison is case-sensitive and looks at the name alone: if
    // Inserisci has stored one name under two types or users, the first row wins. The result is -1
    // when no row matches.
    const int col = MemTabX.fieldIndex(kNome);
    for (int r = 0; r < MemTabX.recordCount(); ++r)
        if (MemTabX.rowValue(r, col).toString() == nome) return r;
    return -1;
}

QString TTabXForm::GetV(const QString& nome) const
{
    // A missing name and an empty text look alike to the caller; the false returned by SetV tells
    // whether the name exists.
    int r = rigaDi(nome);
    return r < 0 ? QString() : MemTabX.rowValue(r, MemTabX.fieldIndex(kTesto)).toString();
}

bool TTabXForm::SetV(const QString& nome, const QString& testo)
{
    // Changes an existing row only; new names come in through Inserisci. Unlike the getters, this
    // moves the table's current row.
    int r = rigaDi(nome);
    if (r < 0) return false;
    MemTabX.moveTo(r);
    MemTabX.edit();
    MemTabX.fieldByName(kTesto).setValue(testo);
    MemTabX.post();
    return true;
}

QString TTabXForm::GetM(const QString& nome) const
{
    // Same row as GetV would find, but the memo field: text and memo of one name are independent
    // values.
    int r = rigaDi(nome);
    return r < 0 ? QString() : MemTabX.rowValue(r, MemTabX.fieldIndex(kMemo)).toString();
}

bool TTabXForm::SetM(const QString& nome, const QString& memo)
{
    int r = rigaDi(nome);
    if (r < 0) return false;
    MemTabX.moveTo(r);
    MemTabX.edit();
    MemTabX.fieldByName(kMemo).setValue(memo);
    MemTabX.post();
    return true;
}

void TTabXForm::Inserisci(const QString& tipo, const QString& nome, const QString& numero, const QString& testo,
                          const QString& data, const QString& memo, const QString& livello1, const QString& livello2,
                          const QString& utente)
{
    if (!MemTabX.active()) MemTabX.open();
    const int cTipo = MemTabX.fieldIndex(kTipo), cNome = MemTabX.fieldIndex(kNome), cUtente = MemTabX.fieldIndex(kUtente);
    // Blank text stands for no user. Otherwise the number is compared, not the text, so " 7 "
    // finds the row stored for user 7.
    const QVariant u = utente.trimmed().isEmpty() ? QVariant() : QVariant(utente.trimmed().toLongLong());
    int found = -1;
    // A row is the same parameter when type, name and user all agree, and a row without user
    // matches only a call without user. So a second call with the same three replaces the values
    // instead of adding a row, and the same name for users 7 and 8 makes two rows.
    for (int r = 0; r < MemTabX.recordCount() && found < 0; ++r) {
        const QVariant ru = MemTabX.rowValue(r, cUtente);
        if (MemTabX.rowValue(r, cTipo).toString() == tipo && MemTabX.rowValue(r, cNome).toString() == nome &&
            ru.isNull() == u.isNull() && (u.isNull() || ru.toLongLong() == u.toLongLong()))
            found = r;
    }
    if (found >= 0) {
        MemTabX.moveTo(found);
        MemTabX.edit();
    } else {
        MemTabX.append();
        MemTabX.fieldByName(kTipo).setValue(tipo);
        MemTabX.fieldByName(kNome).setValue(nome);
        MemTabX.fieldByName(kUtente).setValue(utente);
    }
    // All values arrive as text for fields of several types. If one is refused, the pending edit
    // or new row is cancelled before the exception goes on, so that the table is not left in the
    // middle of an edit.
    try {
        MemTabX.fieldByName(QStringLiteral("Numero")).setValue(numero);
        MemTabX.fieldByName(kTesto).setValue(testo);
        MemTabX.fieldByName(QStringLiteral("Data")).setValue(data);
        MemTabX.fieldByName(kMemo).setValue(memo);
        MemTabX.fieldByName(QStringLiteral("Livello1")).setValue(livello1);
        MemTabX.fieldByName(QStringLiteral("Livello2")).setValue(livello2);
        MemTabX.post();
    } catch (...) {
        MemTabX.cancel();
        throw;
    }
}

// ---------------------------------------------------------------- user parameters

QString TTabXForm::FileIniUtente() const
{
    // For user 7 named BANCO this gives "NOMIDIT/USERCFG/7 BANCO.INI" below the program folder.
    // Number and name are both part of the path, so a renamed user gets another file.
    return CartellaProgramma + QStringLiteral("NOMIDIT/USERCFG/") + QString::number(NumUtente) + QLatin1Char(' ') +
           NomeUtente + QStringLiteral(".INI");
}

QString TTabXForm::CaricaParametro(const QString& parametro)
{
    // In the ini file the company is the section and the parameter the key, matching INTESTAZIONE
    // and PARAMETRO in the table. A parameter that is not there reads as empty in both.
    if (Modo == 1) return plat::IniFile(FileIniUtente()).readString(Ditta, parametro, QString());
    // Prepared once for the context: a window reads several of them as it opens.
    plat::Statement& q = IstruzionePerTesto(
        istruzioniTabX_, IBDatabaseUser, IBDatabaseUser.readTransaction(),
        QStringLiteral("SELECT VALORE FROM TABQORVINE WHERE UTENTE = :UTENTE AND INTESTAZIONE = :INTESTAZIONE "
                       "AND PARAMETRO = :PARAMETRO"));
    q.setParam(QStringLiteral("UTENTE"), NumUtente);
    q.setParam(QStringLiteral("INTESTAZIONE"), Ditta);
    q.setParam(QStringLiteral("PARAMETRO"), parametro);
    q.execQuery();
    const QString valore = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return valore;
}

void TTabXForm::SettaParametro(const QString& parametro, const QString& valore)
{
    // Only Modo 1 writes to the file, the same choice CaricaParametro makes, so a value is read
    // back from where it was stored.
    if (Modo == 1) plat::IniFile(FileIniUtente()).writeString(Ditta, parametro, valore);
    else ScriviParametroQorvine(Ditta, parametro, valore);
    ScriviQorvine(NumUtente);
}

void TTabXForm::ScriviParametroQorvine(const QString& intestazione, const QString& parametro, const QString& valore)
{
    CaricaQorvine(NumUtente);
    try {
        // Lookup and write below run in a newly started transaction. A failed restart is passed
        // over here, and an error of the write itself is reported further down.
        TransazioneUser.restart();
    } catch (const std::exception&) {
    }
    bool trovato = false;
    {
        // The block ends the lookup statement before the same transaction is used to write and
        // commit.
        plat::Statement q(&IBDatabaseUser, &TransazioneUser);
        q.setSql(QStringLiteral("SELECT PROGRESSIVO FROM TABQORVINE WHERE UTENTE = :UTENTE AND "
                                "INTESTAZIONE = :INTESTAZIONE AND PARAMETRO = :PARAMETRO"));
        q.setParam(QStringLiteral("UTENTE"), NumUtente);
        q.setParam(QStringLiteral("INTESTAZIONE"), intestazione);
        q.setParam(QStringLiteral("PARAMETRO"), parametro);
        try {
            q.execQuery();
            trovato = !q.eof();
        } catch (const std::exception&) {
        }
    }
    if (trovato) {
        try {
            plat::Statement u(&IBDatabaseUser, &TransazioneUser);
            u.setSql(QStringLiteral("UPDATE TABQORVINE SET VALORE = :VALORE WHERE UTENTE = :UTENTE AND "
                                    "INTESTAZIONE = :INTESTAZIONE AND PARAMETRO = :PARAMETRO"));
            // A null string is replaced by an empty one, so both are stored in the same way.
            u.setParam(QStringLiteral("VALORE"), valore.isNull() ? QStringLiteral("") : valore);
            u.setParam(QStringLiteral("UTENTE"), NumUtente);
            u.setParam(QStringLiteral("INTESTAZIONE"), intestazione);
            u.setParam(QStringLiteral("PARAMETRO"), parametro);
            u.execQuery();
            TransazioneUser.commit();
        } catch (const std::exception&) {
            // The transaction is ended before the message appears, so no lock is held while the
            // dialog waits for the user.
            TransazioneUser.forceEnd();
            plat::messageDlg(QStringLiteral("Errore interno di UPDATE: impossibile aggiornare la tabella dei parametri"),
                             plat::MsgType::Error, plat::mbOK);
        }
    } else {
        try {
            plat::Statement m(&IBDatabaseUser, &TransazioneUser);
            m.setSql(QStringLiteral("SELECT MAX(PROGRESSIVO) FROM TABQORVINE WHERE UTENTE = :UTENTE"));
            m.setParam(QStringLiteral("UTENTE"), NumUtente);
            m.execQuery();
            // MAX over no rows still returns one row holding null, hence the test for null: a
            // user's first parameter gets 1, and after a highest value of 12 the next gets 13. The
            // number counts across all sections of the user, so a new parameter comes last within
            // its own section when ScriviQorvine sorts by it.
            const qint64 progressivo = (m.eof() || m.field(0).isNull()) ? 1 : m.field(0).asInt64() + 1;
            m.close();
            plat::Statement i(&IBDatabaseUser, &TransazioneUser);
            i.setSql(QStringLiteral("INSERT INTO TABQORVINE (UTENTE, INTESTAZIONE, PARAMETRO, VALORE, PROGRESSIVO) "
                                    "VALUES (:UTENTE, :INTESTAZIONE, :PARAMETRO, :VALORE, :PROGRESSIVO)"));
            i.setParam(QStringLiteral("UTENTE"), NumUtente);
            i.setParam(QStringLiteral("INTESTAZIONE"), intestazione);
            i.setParam(QStringLiteral("PARAMETRO"), parametro);
            i.setParam(QStringLiteral("VALORE"), valore.isNull() ? QStringLiteral("") : valore);
            i.setParam(QStringLiteral("PROGRESSIVO"), progressivo);
            i.execQuery();
            TransazioneUser.commit();
        } catch (const std::exception&) {
            TransazioneUser.forceEnd();
            plat::messageDlg(QStringLiteral("Errore interno di INSERT: impossibile aggiornare la tabella dei parametri"),
                             plat::MsgType::Error, plat::mbOK);
        }
    }
    // Runs after a failed write too. It reads the table again, so the text shows what was really
    // stored and not the value that was asked for.
    ScriviQorvine(NumUtente);
}

void TTabXForm::ScriviQorvine(int numero)
{
    try {
        QString risultato;
        QString corrente;
        {
            plat::Statement q(&IBDatabaseUser, &TransazioneUser);
            // The sort by INTESTAZIONE keeps the rows of a section together, so that its header is
            // written once. PROGRESSIVO then keeps the parameters in the order in which they were
            // added.
            q.setSql(QStringLiteral("SELECT INTESTAZIONE, PARAMETRO, VALORE FROM TABQORVINE WHERE UTENTE = :UTENTE "
                                    "AND INTESTAZIONE IS NOT NULL ORDER BY INTESTAZIONE, PROGRESSIVO, UTENTE"));
            q.setParam(QStringLiteral("UTENTE"), numero);
            for (q.execQuery(); !q.eof(); q.next()) {
                const QString sezione = q.field(0).asString();
                const QString parametro = q.field(1).asString();
                QString pezzo;
                bool conta = true;
                // A header is written only where the section changes. Rows DITTA1/A/1, DITTA1/B/2
                // and DITTA2/C/3 give the lines [DITTA1], A=1, B=2, [DITTA2], C=3.
                if (sezione != corrente) {
                    if (!sezione.isEmpty()) {
                        pezzo = QLatin1Char('[') + sezione + QStringLiteral("]\n");
                        corrente = sezione;
                    } else {
                        conta = false;
                    }
                }
                if (!parametro.isEmpty()) pezzo += parametro + QLatin1Char('=') + q.field(2).asString();
                if (conta) risultato += pezzo + QLatin1Char('\n');
            }
        }
        // The text replaces the whole QORVINE column, and an empty one is written when the user
        // has no parameters. The commit also ends the transaction used for the reading above.
        plat::Statement u(&IBDatabaseUser, &TransazioneUser);
        u.setSql(QStringLiteral("UPDATE UTENTI SET QORVINE = :QORVINE WHERE CODICE = :CODICE"));
        u.setParam(QStringLiteral("QORVINE"), risultato);
        u.setParam(QStringLiteral("CODICE"), numero);
        u.execQuery();
        TransazioneUser.commit();
    } catch (const std::exception&) {
        TransazioneUser.forceEnd();
        plat::messageDlg(QStringLiteral("Errore interno di UPDATE: impossibile aggiornare i parametri qorvine dell'utente"),
                         plat::MsgType::Error, plat::mbOK);
    }
}

// ---------------------------------------------------------------- registry, scripts

bool TTabXForm::ScritturaHandleDiApertura(int idFinestra, int handle)
{
    try {
        TransazioneUser.restart();
        plat::Statement u(&IBDatabaseUser, &TransazioneUser);
        // An UPDATE that matches no row is not an error, so true means that the statement ran and
        // was committed, not that the window was found in the registry.
        u.setSql(QStringLiteral("UPDATE VELMOLOGFUNZ SET HANDLEFINESTRA = :HANDLE WHERE IDFINESTRA = :ID"));
        u.setParam(QStringLiteral("HANDLE"), handle);
        u.setParam(QStringLiteral("ID"), idFinestra);
        u.execQuery();
        u.close();
        TransazioneUser.commitRetaining();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TTabXForm::IniScriptForm(const QString& progetto, const QString& scriptForm, const QString& contesto,
                              const QString& utente, const QString& script, const QString& forza)
{
    auto bind = [&](plat::Statement& s) {
        s.setParam(QStringLiteral("PROGETTO"), progetto);
        s.setParam(QStringLiteral("SCRIPTFORM"), scriptForm);
        s.setParam(QStringLiteral("CONTESTO"), contesto);
        s.setParam(QStringLiteral("UTENTE"), utente);
    };
    // The SELECT and the UPDATE share this condition, and bind fills its four parameters in
    // whichever statement it is given. A change to the key of TABSCRIPT therefore touches both,
    // and the INSERT as well.
    const QString chiave = QStringLiteral("PROGETTO = :PROGETTO AND SCRIPTFORM = :SCRIPTFORM AND CONTESTO = :CONTESTO "
                                          "AND UTENTE = :UTENTE");
    plat::Statement q(&IBDatabaseUser, &TransazioneUser);
    q.setSql(QStringLiteral("SELECT SCRIPT FROM TABSCRIPT WHERE ") + chiave);
    bind(q);
    q.execQuery();
    const bool esiste = !q.eof();
    // Read before q is closed, as the field belongs to the open cursor.
    const bool vuoto = esiste && q.field(0).asString().isEmpty();
    q.close();
    plat::Statement w(&IBDatabaseUser, &TransazioneUser);
    // A missing script is inserted; an existing one is replaced only if it is empty or forza is
    // "1". A script already adapted by a user thus survives the repeated calls of a window.
    if (!esiste) {
        w.setSql(QStringLiteral("INSERT INTO TABSCRIPT (PROGETTO, SCRIPTFORM, CONTESTO, UTENTE, SCRIPT, DATAULTIMAMODIFICA) "
                                "VALUES (:PROGETTO, :SCRIPTFORM, :CONTESTO, :UTENTE, :SCRIPT, :OGGI)"));
    } else if (vuoto || forza == QLatin1String("1")) {
        w.setSql(QStringLiteral("UPDATE TABSCRIPT SET SCRIPT = :SCRIPT, DATAULTIMAMODIFICA = :OGGI WHERE ") + chiave);
    } else {
        // Nothing was written, so no commit is needed; the constructor has set this transaction to
        // end when idle.
        return;
    }
    bind(w);
    w.setParam(QStringLiteral("SCRIPT"), script);
    w.setParam(QStringLiteral("OGGI"), QDate::currentDate());
    w.execQuery();
    TransazioneUser.commit();
}

void TTabXForm::SettaFileIni(const QString& sezione, const QString& chiave, const QString& valore)
{
    // Writes to the user's ini file in every Modo and with a section chosen by the caller. It
    // leaves TABQORVINE and the QORVINE text alone, unlike SettaParametro.
    plat::IniFile(FileIniUtente()).writeString(sezione, chiave, valore);
}

void TTabXForm::AvviaFunzXDll(const QString& dll, const QString& funzione, int valore)
{
    // The library stays loaded after the call, as callers expect.
    auto* lib = new plat::SiblingLibrary;
    if (!lib->load(dll)) { delete lib; return; }
    using Fn = void (*)(int);
    // The cast cannot check the signature: the named function must take one int and return
    // nothing, in the default calling convention. A library or function that is not found ends the
    // call silently.
    auto fn = reinterpret_cast<Fn>(lib->resolve(funzione));
    if (!fn) { delete lib; return; }
    fn(valore);
}

// ---------------------------------------------------------------- connections

bool TTabXForm::connetti(plat::Database& db, const QString& percorso)
{
    QString cartella, nomeFile;
    DividiPercorsoArchivio(percorso, cartella, nomeFile);
    bool ok = false;
    // An exception and a false result end the same way, with one message and false, so callers
    // need no try of their own.
    try {
        ok = ApriDatabaseDaIni(db, cartella, nomeFile);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) plat::messageDlg(QStringLiteral("Errore apertura archivio"), plat::MsgType::Error, plat::mbOK);
    return ok;
}

// Takes the path itself, while the five below take the name of a call parameter that holds it.
// This one and ConnettiDatabase1 work on the same connection. An unknown name reaches connetti as
// an empty path.
bool TTabXForm::ConnettiDatabase0(const QString& percorso) { return connetti(IBDatabase1, percorso); }
bool TTabXForm::ConnettiDatabase1(const QString& nome) { return connetti(IBDatabase1, GetV(nome)); }
bool TTabXForm::ConnettiDatabase2(const QString& nome) { return connetti(IBDatabase2, GetV(nome)); }
bool TTabXForm::ConnettiDatabase3(const QString& nome) { return connetti(IBDatabase3, GetV(nome)); }
bool TTabXForm::ConnettiDatabase4(const QString& nome) { return connetti(IBDatabase4, GetV(nome)); }
bool TTabXForm::ConnettiDatabase5(const QString& nome) { return connetti(IBDatabase5, GetV(nome)); }

} // namespace warf
