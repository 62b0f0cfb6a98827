/*
 * Copies the article rows of one customer order into a table of a remote MySQL database, marks the
 * order as exported in the local archive, then calls a completion web page. The settings are read
 * once at construction; EsportaOrdine then runs the local checks, counts the order's rows online
 * and, from that count and the local mark INFO1, chooses between deleting, realigning the mark and
 * writing. Remote failures travel as exceptions out of the connection class and become messages at
 * the end of the export. The local mark is set after the remote commit, so a failed write online
 * leaves it as it was.
 */
#include "channels/orders/EsportaWebLunaro.h"

#include <mysql.h>

#include <QUrl>

#include <memory>
#include <vector>

#include "channels/web/ClienteTrasferimento.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/customer_orders/editor/OrdiniWeb.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Joined into the SQL texts by hand, because a "?" can stand for a value but not for a table name.
const QString kTabella = QStringLiteral("ArticoliOrdini");

// A remote failure, with the client library's text and error number.
struct ErroreRemoto {
    QString testo;
    // Stays 0 where a throw gives the text alone; TestoErroreRemoto then takes its default branch
    // and shows that text.
    unsigned codice = 0;
};

// What the user reads of a remote failure: the settings to check for the
// ones a wrong setting causes, the library's text for the others.
QString TestoErroreRemoto(const ErroreRemoto& e, const QString& server, const QString& database)
{
    // The cases are reached by the failures thrown with a number: those of connecting and of
    // creating or preparing a statement. A missing table, for example, is reported with 1146 when
    // the first statement on it is prepared.
    switch (e.codice) {
    case 1045: // ER_ACCESS_DENIED_ERROR
        return QStringLiteral("Accesso al database web rifiutato: controllare l'utente (USERDB) e la password (PWDDB) nelle "
                              "impostazioni dell'utente");
    case 1044: // ER_DBACCESS_DENIED_ERROR: a database the user may not see, often one that is not there
    case 1049: // ER_BAD_DB_ERROR
        return QStringLiteral("Il database web \"") + database +
               QStringLiteral("\" non esiste sul server ") + server +
               QStringLiteral(" o l'utente non vi può accedere: controllare il nome (COMMERCEDB) nelle impostazioni "
                              "dell'utente");
    case 1146: // ER_NO_SUCH_TABLE
        return QStringLiteral("Il database web \"") + database + QStringLiteral("\" non ha la tabella ") + kTabella +
               QStringLiteral(": controllare il nome (COMMERCEDB) nelle impostazioni dell'utente");
    case 2002: // CR_CONNECTION_ERROR
    case 2003: // CR_CONN_HOST_ERROR
    case 2005: // CR_UNKNOWN_HOST
        return QStringLiteral("Server del database web ") + server +
               QStringLiteral(" non raggiungibile: controllare l'indirizzo (HOSTDB) nelle impostazioni dell'utente e la "
                              "connessione di rete");
    case 2013: // CR_SERVER_LOST
        return QStringLiteral("Il server del database web ") + server + QStringLiteral(" non risponde: riprovare più tardi");
    default:
        return QStringLiteral("Errore nell'accesso al database web:\r\r") + e.testo;
    }
}

// One connection to the customer's database, closed when it ends.
class Connessione {
public:
    Connessione(const QString& host, unsigned porta, const QString& utente, const QString& password, const QString& db)
        : m_(mysql_init(nullptr))
    {
        // Without a handle there is nothing to ask mysql_error about, so the text is given here.
        if (!m_) throw ErroreRemoto{QStringLiteral("memoria insufficiente")};
        // Seconds. Both options must be set before mysql_real_connect, which is what applies them.
        // The character set has to be a UTF-8 one, since texts are sent with toUtf8 and read back
        // with fromUtf8.
        const unsigned attesa = 10;
        mysql_options(m_, MYSQL_OPT_CONNECT_TIMEOUT, &attesa);
        mysql_options(m_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        // The temporary byte arrays live until the whole call has returned, so the pointers taken
        // from them are valid while it connects.
        if (!mysql_real_connect(m_, host.toUtf8().constData(), utente.toUtf8().constData(), password.toUtf8().constData(),
                                db.toUtf8().constData(), porta, nullptr, 0)) {
            // The destructor does not run for a constructor that throws: the
            // handle is closed here.
            ErroreRemoto e{errore(), mysql_errno(m_)};
            // Text and number were copied into the exception first: closing frees the handle they
            // are read from.
            mysql_close(m_);
            throw e;
        }
    }
    ~Connessione() { mysql_close(m_); }
    // A copy would close the same handle a second time.
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    // The last error of the connection. A prepared statement keeps its own, read with
    // mysql_stmt_error, so this one serves for plain commands and for a statement that could not
    // be created.
    QString errore() const { return QString::fromUtf8(mysql_error(m_)); }

    // For commands without values or rows, here the three that steer the remote transaction. A
    // result set would stay unread and block the next command on the connection.
    void comando(const char* sql)
    {
        if (mysql_query(m_, sql) != 0) throw ErroreRemoto{errore()};
    }

    // Runs `sql` with its "?" bound to `valori` (texts, an empty one as an
    // empty text and never NULL: the customer's table may refuse NULLs);
    // the first column of the first row when it returns rows.
    QString esegui(const QString& sql, const QStringList& valori)
    {
        // Closed on every way out, exceptions included, and before the connection it belongs to.
        std::unique_ptr<MYSQL_STMT, decltype(&mysql_stmt_close)> st(mysql_stmt_init(m_), &mysql_stmt_close);
        const QByteArray testo = sql.toUtf8();
        // When the statement itself is null the error sits on the connection, otherwise on the
        // statement.
        if (!st || mysql_stmt_prepare(st.get(), testo.constData(), testo.size()) != 0)
            throw st ? ErroreRemoto{QString::fromUtf8(mysql_stmt_error(st.get())), mysql_stmt_errno(st.get())}
                     : ErroreRemoto{errore(), mysql_errno(m_)};
        // The bindings hold raw pointers into these containers, not copies. Contents and lengths
        // must stay in place until the statement has been executed, hence the sizes fixed or
        // reserved before the loop.
        std::vector<QByteArray> dati;
        std::vector<unsigned long> lunghezze(size_t(valori.size()));
        std::vector<MYSQL_BIND> legami(size_t(valori.size()));
        dati.reserve(size_t(valori.size()));
        // There must be one text for each "?": the library reads as many bindings as the statement
        // has placeholders. Numbers and dates go as text too, and the server converts them to the
        // column's type.
        for (int i = 0; i < valori.size(); ++i) {
            dati.push_back(valori[i].toUtf8());
            MYSQL_BIND& b = legami[size_t(i)];
            b = MYSQL_BIND{};
            b.buffer_type = MYSQL_TYPE_STRING;
            // The cast drops const for the library's signature; an input parameter is only read.
            b.buffer = const_cast<char*>(dati.back().constData());
            lunghezze[size_t(i)] = static_cast<unsigned long>(dati.back().size());
            b.length = &lunghezze[size_t(i)];
        }
        if ((!legami.empty() && mysql_stmt_bind_param(st.get(), legami.data()) != 0) || mysql_stmt_execute(st.get()) != 0)
            throw ErroreRemoto{QString::fromUtf8(mysql_stmt_error(st.get()))};
        // No columns means an INSERT or DELETE: there is nothing to fetch.
        if (mysql_stmt_field_count(st.get()) == 0) return QString();
        // Enough for one short value such as a COUNT(*), which the library delivers as text
        // because of the string type below. A longer value is cut to 63 bytes.
        char buffer[64] = {};
        unsigned long lunghezza = 0;
        my_bool nullo = 0;
        MYSQL_BIND esito{};
        esito.buffer_type = MYSQL_TYPE_STRING;
        esito.buffer = buffer;
        esito.buffer_length = sizeof buffer - 1;
        esito.length = &lunghezza;
        esito.is_null = &nullo;
        if (mysql_stmt_bind_result(st.get(), &esito) != 0) throw ErroreRemoto{QString::fromUtf8(mysql_stmt_error(st.get()))};
        // Besides 0 and 1 (failure) this can report no row or a truncated value. After a
        // truncation the length is that of the full value, so it is limited to the buffer before
        // use.
        const int r = mysql_stmt_fetch(st.get());
        if (r == 1) throw ErroreRemoto{QString::fromUtf8(mysql_stmt_error(st.get()))};
        return r == MYSQL_NO_DATA || nullo ? QString() : QString::fromUtf8(buffer, int(qMin<unsigned long>(lunghezza, sizeof buffer - 1)));
    }

private:
    MYSQL* m_;
};

// Quantity as text with a point and at most four decimals, without trailing zeros: 12.5 goes from
// "12.5000" to "12.5".
QString numeroRemoto(double q)
{
    QString s = QString::number(q, 'f', 4);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    // The four fixed decimals guarantee a point, which stops the loop above before the whole part:
    // 100 becomes "100.0000", then "100.", then "100".
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

// Every occurrence of `tag` (any case) taken out, blanks trimmed.
QString senza(QString testo, const QString& tag)
{
    // With the tag "Rif. Ord.", the text "Rif. Ord. 77/A" becomes "77/A".
    testo.remove(tag, Qt::CaseInsensitive);
    return testo.trimmed();
}

} // namespace

// Turns day/month/year into year-month-day and keeps a time after the first blank: "05/03/2024
// 10:30" becomes "2024-03-05 10:30". The parts are moved as they stand, neither padded nor checked
// to be numbers.
QString DataRemota(const QString& mostrata)
{
    const QString t = mostrata.trimmed();
    const int spazio = t.indexOf(QLatin1Char(' '));
    const QString data = spazio < 0 ? t : t.left(spazio);
    const QStringList p = data.split(QLatin1Char('/'));
    // Anything but three non-empty parts gives an empty text, not an error.
    if (p.size() != 3 || p[0].isEmpty() || p[1].isEmpty() || p[2].isEmpty()) return QString();
    return p[2] + QLatin1Char('-') + p[1] + QLatin1Char('-') + p[0] + (spazio < 0 ? QString() : QLatin1Char(' ') + t.mid(spazio + 1).trimmed());
}

// Carries state from row to row: a description without a tag leaves both values as they were, so
// they hold for the rows that follow until another tag replaces them. "Factory B" sets the letter
// to "B"; a tag with nothing else in the text empties its value.
void AggiornaRiferimenti(const QString& descrizione, TRiferimentiRiga& r)
{
    if (descrizione.contains(QLatin1String("Factory"), Qt::CaseInsensitive)) r.Fabbrica = senza(descrizione, QStringLiteral("Factory")).left(1);
    if (descrizione.contains(QLatin1String("Rif. Ord."), Qt::CaseInsensitive)) r.RifOrdine = senza(descrizione, QStringLiteral("Rif. Ord."));
}

TEsportaWebLunaro::TEsportaWebLunaro(TTabXForm** slotContesto) : slot_(slotContesto)
{
    TTabXForm* ctx = *slot_;
    host_ = ctx->ValoreTabX(QStringLiteral("HOSTDB"), true).trimmed();
    // An optional port follows the last colon: "server:3307" gives host "server" and port 3307.
    const int due = host_.lastIndexOf(QLatin1Char(':'));
    if (due > 0) {
        bool ok = false;
        const unsigned p = host_.mid(due + 1).toUInt(&ok);
        // If what follows the colon is not a number from 1 to 65535, the host text stays whole and
        // the port keeps its initial value.
        if (ok && p > 0 && p < 65536) {
            porta_ = p;
            host_ = host_.left(due);
        }
    }
    database_ = ctx->ValoreTabX(QStringLiteral("COMMERCEDB"), true).trimmed();
    utente_ = ctx->ValoreTabX(QStringLiteral("USERDB"), true).trimmed();
    // Taken as it is, unlike the other settings: blanks at the ends may belong to a password.
    password_ = ValoreTabXProtetto(ctx, QStringLiteral("PWDDB"), true);
    web_ = ctx->ValoreTabX(QStringLiteral("HOSTWEBORDINI"), true).trimmed();
}

// True when the rows were written, the mark set and the completion page answered, or when the rows
// were already online and just the mark was missing. False does not mean that nothing changed: it
// also follows the deletion of the online rows and a failed call of the page after a successful
// export.
bool TEsportaWebLunaro::EsportaOrdine(const QString& idOrdine)
{
    TTabXForm* ctx = *slot_;
    // The export marks the order and writes online.
    if (!VerificaModifica(DirittiUtente(ctx))) return false;
    plat::Transaction& tr = ctx->IBTransaction1;
    const qint64 id = idOrdine.toLongLong();
    // One export of an order at a time: two users counting its remote rows
    // together would both find none and write them twice.
    TMarcaInCorso marca(ctx->IBDatabase1, QStringLiteral("EXPORTWEB_ORDC"), id, ctx->GetNumUser());
    try {
        // Only the busy outcome stops the export; any other result goes on.
        if (marca.Prendi(QStringLiteral("Export web ordine ") + idOrdine) == TMarcaInCorso::TEsito::Occupata) {
            Avviso(QString::fromUtf8("Esportazione dell'ordine già in corso da parte di un altro utente: riprovare quando "
                                     "sarà terminata"));
            return false;
        }
        tr.startIfNeeded();
        // One statement serves the local queries in turn, so the values needed later are copied
        // into variables before each close.
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND "
                                         "POSITION('Rif. Ord.' IN DESCRIZIONE) > 0"),
                          {{QStringLiteral("ID"), id}});
        st.execQuery();
        const qint64 riferimenti = st.field(0).asInt64();
        st.close();
        // Anything but an explicit yes, such as closing the dialog, gives up the export.
        if (riferimenti == 0 &&
            plat::messageDlg(QStringLiteral("Manca Rif. Ord. nel testo del documento. Proseguo lo stesso?"),
                             plat::MsgType::Information, plat::mbYesNo) != plat::mrYes)
            return false;
        // Several references are allowed on confirmation: each article row takes the latest one
        // before it, and the completion page is told the last of the order.
        if (riferimenti > 1 &&
            plat::messageDlg(QString::fromUtf8("Trovato tag Rif. Ord. più volte nel documento. Proseguo lo stesso?"),
                             plat::MsgType::Information, plat::mbYesNo) != plat::mrYes)
            return false;

        // The left join keeps an order whose customer is not found; its name is then empty.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT O.DATADOCUMENTO, O.NDOCUMENTO, O.DATACONSEGNA, O.INFO1, C.RAGSOC FROM ORDC O "
                                         "LEFT JOIN CLIENTI C ON C.CODICE = O.CODICECLIENTE WHERE O.ID = :ID"),
                          {{QStringLiteral("ID"), id}});
        st.execQuery();
        if (st.eof()) {
            st.close();
            Avviso(QStringLiteral("Ordine non trovato"));
            return false;
        }
        // Date and number are kept in two forms: as archived for the local query on other orders,
        // and as text, the number trimmed, for the remote table.
        const QVariant dataOrdine = st.field(0).isNull() ? QVariant() : QVariant(st.field(0).asDate());
        const QString data = st.field(0).isNull() ? QString() : DataRemota(st.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        const QString numeroArchivio = st.field(1).asString();
        const QString numero = numeroArchivio.trimmed();
        const bool senzaConsegna = st.field(2).isNull();
        const QString consegna = senzaConsegna ? QString() : DataRemota(st.field(2).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Not empty means the order is marked as exported; segna below writes '1' here.
        const QString info1 = st.field(3).asString().trimmed();
        const QString ragSoc = st.field(4).asString().trimmed();
        st.close();
        if (senzaConsegna) {
            Avviso(QStringLiteral("Impostare prima la data consegna"));
            return false;
        }

        auto segna = [&] {
            TAmbitoScrittura ambito(ctx->IBDatabase1, tr);
            ambito.Esegui(QStringLiteral("UPDATE ORDC SET INFO1 = '1' WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
            ambito.Conferma();
        };
        // Used for both mismatches: rows online without the mark, and the mark without rows
        // online.
        const QString allineamento = QString::fromUtf8("Info1 non è allineato con il web procedo all'allineamento");

        // The page address is needed only at the end, but checking it here avoids writing the rows
        // and then having no page to call.
        if (host_.isEmpty() || web_.isEmpty()) {
            Avviso(host_.isEmpty() ? QStringLiteral("Impostare il server del database web (HOSTDB) nelle impostazioni dell'utente")
                                   : QStringLiteral("Impostare l'indirizzo della pagina di completamento degli ordini web "
                                                    "(HOSTWEBORDINI) nelle impostazioni dell'utente"));
            return false;
        }
        Connessione remoto(host_, porta_, utente_, password_, database_);
        // Date and number together are the remote key: the same pair selects the rows to delete
        // and is written by the insert.
        const qint64 online =
            remoto.esegui(QStringLiteral("SELECT COUNT(*) FROM ") + kTabella + QStringLiteral(" WHERE dataOrdine = ? AND numeroOrdine = ?"),
                          {data, numero})
                .toLongLong();
        if (online > 0) {
            // The remote table knows an order by its date and number only:
            // rows of another order exported with both (another line) are
            // neither this order's to delete nor a sign that it went online.
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT FIRST 1 LINEA FROM ORDC WHERE DATADOCUMENTO = :D AND NDOCUMENTO = :N "
                                             "AND ID <> :ID AND INFO1 = '1'"),
                              {{QStringLiteral("D"), dataOrdine}, {QStringLiteral("N"), numeroArchivio}, {QStringLiteral("ID"), id}});
            st.execQuery();
            const QString altraLinea = st.eof() ? QString() : st.field(0).asString().trimmed();
            const bool altro = !st.eof();
            st.close();
            if (altro) {
                Avviso(QString::fromUtf8("Online ci sono righe con numero ordine ") + numero + QStringLiteral(" e data ") +
                       dataOrdine.toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                       QString::fromUtf8(", ma con lo stesso numero e la stessa data è già stato esportato l'ordine "
                                         "della linea ") +
                       altraLinea +
                       QString::fromUtf8(": il database web non distingue i due ordini. Esportazione non effettuata: "
                                         "verificare online a quale ordine appartengono quelle righe."));
                return false;
            }
            // Marked and online: the order was exported before. Whatever the answer, this run ends
            // without writing. After a deletion the mark stays, so the next run finds no rows
            // online, reports the mismatch and writes them again.
            if (!info1.isEmpty()) {
                if (plat::messageDlg(QString::fromUtf8("Ordine già esportato. Elimino i dati già esportati online? "
                                                       "(ripetere poi l'export nuovamente)"),
                                     plat::MsgType::Warning, plat::mbYesNo) == plat::mrYes)
                    remoto.esegui(QStringLiteral("DELETE FROM ") + kTabella + QStringLiteral(" WHERE dataOrdine = ? AND numeroOrdine = ?"),
                                  {data, numero});
                return false;
            }
            // Rows online but no mark: only the mark is set, and the online rows are left as they
            // are.
            Informazione(allineamento);
            segna();
            return true;
        }
        // Here nothing is online, so a mark already present is out of step; the export goes on and
        // writes the rows.
        if (!info1.isEmpty()) Informazione(allineamento);

        // The rows, each with the factory letter and reference of the
        // description rows before it (or on it).
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE FROM RIGHEORDC WHERE "
                                         "CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), id}});
        // Read in full before the remote transaction opens. Each list holds ten texts in the
        // column order of the INSERT below, so the two must be changed together. The sort by NRIGA
        // matters because the references pass from one row to the next.
        std::vector<QStringList> righe;
        TRiferimentiRiga rif;
        for (st.execQuery(); !st.eof(); st.next()) {
            const QString descrizione = st.field(2).asString();
            // Must come before the skip below, since rows without an article also carry tags. With
            // "Rif. Ord. 77" and "Factory B" on two such rows, the article row after them goes
            // online with "77" and "B".
            AggiornaRiferimenti(descrizione, rif);
            if (st.field(1).isNull()) continue;
            righe.push_back({data, numero, consegna, st.field(0).asString().trimmed(), ragSoc, rif.RifOrdine,
                             st.field(1).asString().trimmed(), rif.Fabbrica, descrizione.trimmed(),
                             numeroRemoto(st.field(3).asFloat())});
        }
        st.close();

        // All rows online or none.
        remoto.comando("START TRANSACTION");
        // Caught here and not by the outer handler, so that the rows already inserted are rolled
        // back and the user is told that none was written. The commit is inside as well, so its
        // failure ends the same way.
        try {
            for (const QStringList& r : righe)
                remoto.esegui(QStringLiteral("INSERT INTO ") + kTabella +
                                  QStringLiteral(" (dataOrdine, numeroOrdine, dataConsegna, nRiga, nomeCliente, ordineCliente, "
                                                 "codiceArticolo, f, descrizione, mqOrdinati) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              r);
            remoto.comando("COMMIT");
        } catch (const ErroreRemoto& e) {
            try {
                remoto.comando("ROLLBACK");
            } catch (const ErroreRemoto&) {
                // The connection closes next, which drops what it held.
            }
            Errore(QStringLiteral("Esportazione non effettuata: nessuna riga dell'ordine è stata scritta online.\r\r") + e.testo);
            return false;
        }
        // After the commit: marking earlier would leave the order marked if the remote write then
        // failed.
        segna();
        // The customer's completion page, told the reference; its answer is
        // read and ignored.
        RichiestaGet pagina;
        pagina.indirizzo = web_;
        if (!pagina.indirizzo.endsWith(QLatin1Char('/'))) pagina.indirizzo += QLatin1Char('/');
        // The reference is free text and must be encoded to stay one parameter: "77/A b" becomes
        // "77%2FA%20b".
        pagina.indirizzo += QStringLiteral("esportaWebCompletato.php?rifOrdine=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(rif.RifOrdine));
        const RispostaGet risposta = GetHttp(pagina);
        // The rows and the mark remain in place here. A new export of the order would find both
        // and offer to delete the online rows.
        if (!risposta.ok) {
            Errore(QStringLiteral("Ordine esportato, ma la pagina di completamento non è stata chiamata:\r\r") +
                   risposta.errore);
            return false;
        }
        return true;
    } catch (const ErroreRemoto& e) {
        // Gets the remote failures outside the insert block: connecting, counting, deleting and
        // opening the transaction. Host and port are joined again so that the message shows the
        // server actually tried.
        Errore(TestoErroreRemoto(e, host_ + QLatin1Char(':') + QString::number(porta_), database_));
    } catch (const ErroreScrittura& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), e.testo()));
    } catch (const plat::DbError& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), e.text()));
    }
    return false;
}

void RegistraEsportaWebLunaro()
{
    // The function runs at each opening request, not at registration. It creates the exporter for
    // that single export and hands the result back in the request.
    RegistraApertura(Finestre::EsportaWebLunaro, [](TRichiestaApertura& r) {
        // Both the slot and the context in it are checked first, because the constructor
        // dereferences them at once.
        if (!r.SlotContesto || !*r.SlotContesto) throw plat::DbError(TestoFinestraNonDisponibile());
        TEsportaWebLunaro e(r.SlotContesto);
        r.Esito = e.EsportaOrdine(r.Codice);
    });
}

} // namespace warf
