/*
 * Turns a scanned code into a location, serial or carton object, checks it against the warehouse
 * database and records it when asked. A scan runs in two steps: Analizza opens a fresh
 * transaction, recognises and checks the code, then Registra writes the returned object and
 * commits, or rolls back on failure. Both share the same transaction and the current location,
 * which is set by recording a location object and which, in positioning mode, later serials are
 * compared with and moved to. After a successful recording in that mode, the totals of the current
 * location are read again through a second, read-only transaction.
 */
#include "inventory/repositioning/Scansionatore.h"

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "inventory/windows/ScritturaInventario.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// The serial columns CaricaSerialeDaRecord reads, with the joins to the
// entry line and the article (extensions compared with NULL equal to NULL).
#define COLONNE_SERIALE                                                                                                  \
    "S.CODICEBARCODE, A.DESCRIZIONE1, L.MAGAZZINOCOLLEGATO AS MAGAZZINOINGRESSO, S.MAGUBIC AS UBICAZIONEMAGAZZINO, "    \
    "S.UBICAZIONE AS UBICAZIONEPOSIZIONE, S.PRESENTE, (SELECT FIRST 1 1 FROM LOGINVENTARIO G WHERE "                   \
    "G.NOMEINVENTARIO = :N AND G.BARCODE = S.CODICEBARCODE) AS INVENTARIATO "
// Left joins keep a serial whose entry line or article is missing: it is still recognised, with
// those columns null.
#define JOIN_SERIALE                                                                                                     \
    "LEFT JOIN LINEE L ON L.NOME = S.RIFLINEADOCINGRESSO LEFT JOIN ANAMAG A ON A.CODICE = S.CODICEARTICOLO AND "         \
    "A.ESTENSIONE IS NOT DISTINCT FROM S.ESTENSIONECODICE "

// Being an aggregate, this gives one row even for an unknown code: how many locations bear the
// code in any warehouse, and how many of them in :MAG. SUM over no rows is null, hence the
// COALESCE.
const char* const kUbicazione =
    "SELECT COUNT(*), COALESCE(SUM(CASE WHEN MAGAZZINO = :MAG THEN 1 ELSE 0 END), 0) FROM UBICAZIONI WHERE "
    "CODICEUBICAZIONE = :C";
const char* const kSeriale = "SELECT " COLONNE_SERIALE "FROM ANASERMAG S " JOIN_SERIALE "WHERE S.CODICEBARCODE = :B";
const char* const kCartone =
    "SELECT FIRST 1 C.ID, (SELECT COUNT(*) FROM PKLISTARTICOLI P WHERE P.IDCOLLO = C.ID) FROM PKLISTCOLLI C WHERE "
    "C.CODICE = :C";
// Starts from the carton's rows, so a serial that the register lacks still comes back, with a null
// CODICEBARCODE. checkCartone relies on that to report it by its SERIALEUSCITO.
const char* const kSerialiCartone = "SELECT P.SERIALEUSCITO, " COLONNE_SERIALE
                                    "FROM PKLISTARTICOLI P LEFT JOIN ANASERMAG S ON S.CODICEBARCODE = P.SERIALEUSCITO " JOIN_SERIALE
                                    "WHERE P.IDCOLLO = :ID";
// The suggested location of the article (its serials in stock first) and
// how many of its serials the current location holds.
const char* const kSuggerita =
    "SELECT (SELECT FIRST 1 UBICAZIONE FROM ANASERMAG WHERE CODICEARTICOLO = :ART AND MAGUBIC = :MAG AND "
    "COALESCE(UBICAZIONE, '') <> '' ORDER BY COALESCE(PRESENTE, 0) DESC), (SELECT COUNT(*) FROM ANASERMAG WHERE "
    "MAGUBIC = :MAG AND UBICAZIONE = :U AND CODICEARTICOLO = :ART) FROM RDB$DATABASE";
const char* const kAggiornaSeriale = "UPDATE ANASERMAG SET MAGUBIC = :MAG, UBICAZIONE = :U WHERE CODICEBARCODE = :B";
// The log match here also asks for the warehouse, unlike the INVENTARIATO column above, which
// looks only at inventory name and barcode.
const char* const kConteggi =
    "SELECT COUNT(*), COALESCE(SUM(CASE WHEN EXISTS (SELECT 1 FROM LOGINVENTARIO L WHERE L.NOMEINVENTARIO = :N AND "
    "L.BARCODE = S.CODICEBARCODE AND L.NR_MAGAZZINO = :MAG) THEN 1 ELSE 0 END), 0) FROM ANASERMAG S WHERE "
    "S.MAGUBIC = :MAG AND S.UBICAZIONE = :U AND S.PRESENTE = 1";

// Runs a prepared statement with these values (the others stay null).
void esegui(plat::Statement& s, const ParametriSql& p)
{
    // These statements are kept and run again scan after scan, so the old cursor is closed and the
    // old values dropped before the new ones go in.
    s.close();
    s.clearParams();
    for (const auto& [nome, valore] : p) s.setParam(nome, valore);
    s.execQuery();
}

} // namespace

// ------------------------------------------------------------ objects

void TPosizione::Azzera()
{
    Codice.clear();
    Magazzino = 0;
}

void TPosizione::Assegna(const TPosizione& altra)
{
    Codice = altra.Codice;
    Magazzino = altra.Magazzino;
}

// Code and warehouse must both match: "L1" of warehouse 1 and "L1" of warehouse 2 are different
// places.
bool TPosizione::Uguale(const TPosizione& a, const TPosizione& b)
{
    return a.Codice == b.Codice && a.Magazzino == b.Magazzino;
}

void TSeriale::Azzera()
{
    Barcode.clear();
    CodiceArticolo.clear();
    Modello.clear();
    Variante.clear();
    Taglia.clear();
    Descrizione.clear();
    MagazzinoIngresso = 0;
    Posizione.Azzera();
    Presente = false;
    Inventariato = false;
}

void TSeriale::Assegna(const TSeriale& altro)
{
    Barcode = altro.Barcode;
    CodiceArticolo = altro.CodiceArticolo;
    Modello = altro.Modello;
    Variante = altro.Variante;
    Taglia = altro.Taglia;
    Descrizione = altro.Descrizione;
    MagazzinoIngresso = altro.MagazzinoIngresso;
    Posizione.Assegna(altro.Posizione);
    Presente = altro.Presente;
    Inventariato = altro.Inventariato;
}

// Cuts by fixed position: "ABCD12345678-042" gives article "ABCD12345678", model "ABCD", variant
// "1234" and size "042". The 13th character goes into no part. A shorter barcode raises no error,
// it just leaves the later parts short or empty.
void TSeriale::ImpostaBarcode(const QString& barcode)
{
    Barcode = barcode;
    CodiceArticolo = barcode.left(12);
    Modello = barcode.left(4);
    Variante = barcode.mid(4, 4);
    Taglia = barcode.mid(13, 3);
}

void TSeriale::CaricaSerialeDaRecord(const plat::Statement& r)
{
    Azzera();
    ImpostaBarcode(r.fieldByName(QStringLiteral("CODICEBARCODE")).asString());
    Descrizione = r.fieldByName(QStringLiteral("DESCRIZIONE1")).asString();
    MagazzinoIngresso = int(r.fieldByName(QStringLiteral("MAGAZZINOINGRESSO")).asInt64());
    Posizione.Magazzino = int(r.fieldByName(QStringLiteral("UBICAZIONEMAGAZZINO")).asInt64());
    Posizione.Codice = r.fieldByName(QStringLiteral("UBICAZIONEPOSIZIONE")).asString();
    Presente = r.fieldByName(QStringLiteral("PRESENTE")).asInt64() == 1;
    // A row without the column counts as not inventoried. With it, the subselect yields 1 when a
    // log row exists and null otherwise, so the null test is the whole answer.
    const int inventariato = r.fieldIndex(QStringLiteral("INVENTARIATO"));
    Inventariato = inventariato >= 0 && !r.field(inventariato).isNull();
}

void TCartone::Azzera()
{
    Codice.clear();
    seriali_.clear();
}

// The empty serials are placeholders: Analizza sizes the carton by the count it read, and the
// contents are filled in afterwards by index. Zero or a negative number leaves the carton without
// serials.
void TCartone::Imposta(const QString& codice, int numero)
{
    Codice = codice;
    seriali_.clear();
    for (int i = 0; i < numero; ++i) seriali_.push_back(std::make_unique<TSeriale>());
}

TSeriale* TCartone::Seriale(int indice) const
{
    return indice >= 0 && indice < NumeroSeriali() ? seriali_[size_t(indice)].get() : nullptr;
}

// Copies each serial's values into objects of its own, so the copy stays valid after the source
// carton is destroyed.
void TCartone::Assegna(const TCartone& altro)
{
    Imposta(altro.Codice, altro.NumeroSeriali());
    for (int i = 0; i < NumeroSeriali(); ++i) seriali_[size_t(i)]->Assegna(*altro.Seriale(i));
}

QString ControlloConfigurazione(const TStatoScansione& stato)
{
    // The first reason found is the one returned, so the order decides what the user is told:
    // mode, then inventory name, then warehouse. Only the last text depends on the mode, because
    // the warehouse is set in a different place for each.
    if (stato.Modalita == ModalitaInventario::Standard)
        return QString::fromUtf8("Modalità inventario Standard: usare l'inventario di magazzino (Impostazioni|"
                                 "Impostazioni Inventario)");
    if (stato.NomeInventario.isEmpty())
        return QStringLiteral("Nome inventario non configurato (Impostazioni|Impostazioni Inventario)");
    if (stato.Magazzino == 0)
        return stato.Modalita == ModalitaInventario::Fashion
                   ? QStringLiteral("Nessun magazzino corrente impostato (magazzino corrente utente)")
                   : QStringLiteral("Nessun magazzino corrente impostato (pulsante \"Cambia mag.\")");
    return QString();
}

// ------------------------------------------------------------ scanner

TScansionatore::TScansionatore(QObject* owner, TDataModuleWarf* dm, const TStatoScansione* stato)
    : QObject(owner), dm_(dm), stato_(stato)
{
    // Concurrency gives the scan one stable snapshot for all its reads. With nowait, a row locked
    // by another transaction raises an error at once instead of making the scanner wait.
    tr_.setDatabase(&dm_->Contesto()->IBDatabase1);
    tr_.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr_.start();
    // The log writer is given this same transaction, so a log row and the matching register update
    // are committed or undone together.
    scrittura_ = std::make_unique<TScritturaInventario>(*dm_, tr_);
}

TScansionatore::~TScansionatore()
{
    // Statements first, then their transactions (nothing uncommitted is
    // kept).
    sqlUbicazione_.reset();
    sqlSeriale_.reset();
    sqlCartone_.reset();
    sqlSerialiCartone_.reset();
    sqlSuggerita_.reset();
    sqlAggiornaSeriale_.reset();
    sqlConteggi_.reset();
    scrittura_.reset();
    // A failing rollback must not escape from a destructor, which would terminate the program.
    try {
        if (tr_.inTransaction()) tr_.rollback();
        if (trConteggi_ && trConteggi_->inTransaction()) trConteggi_->rollback();
    } catch (...) {
        tr_.forceEnd();
        if (trConteggi_) trConteggi_->forceEnd();
    }
}

// Prepares on first use and then hands back the same statement. After that first call `tr` and
// `sql` are ignored, so a given slot must be used with one transaction and one text only.
plat::Statement& TScansionatore::istruzione(std::unique_ptr<plat::Statement>& s, plat::Transaction& tr, const char* sql)
{
    if (!s) {
        s = std::make_unique<plat::Statement>(&dm_->Contesto()->IBDatabase1, &tr);
        s->setSql(QString::fromLatin1(sql));
        s->prepare();
    }
    return *s;
}

// Tries location, serial and carton in that order, and the first match wins. A refused serial or
// carton is still returned, with a blocking message, so a non-null result does not mean
// acceptance: the caller has to look at Messaggio too.
std::unique_ptr<TDato> TScansionatore::Analizza(const QString& testo)
{
    Messaggio.Azzera();
    Tipo = Nessuno;
    // A fresh snapshot for each scan (a recorded scan has already ended the
    // last one).
    if (tr_.inTransaction()) tr_.rollback();
    tr_.start();
    const int mag = stato_->Magazzino;

    // Longer texts skip the location lookup; a short one that is no location still goes on to the
    // serial and carton lookups.
    if (testo.size() <= 10) {
        plat::Statement& s = istruzione(sqlUbicazione_, tr_, kUbicazione);
        esegui(s, {{QStringLiteral("MAG"), mag}, {QStringLiteral("C"), testo}});
        const qint64 ovunque = s.field(0).asInt64();
        const qint64 qui = s.field(1).asInt64();
        s.close();
        // Known somewhere but not here is a refusal, not an unknown code: "ALTROMAG" existing only
        // in warehouse 2 while working in 1 gives ovunque 1 and qui 0. Tipo then says location
        // although null is returned.
        if (ovunque > 0) {
            Tipo = DatoPosizione;
            if (qui == 0) {
                Messaggio.tipo = TMessaggio::Bloccante;
                Messaggio.Testo = QStringLiteral("La posizione ") + virgolette(testo) + QString::fromUtf8(" non è associata al ") +
                                  QStringLiteral("magazzino corrente impostato");
                return nullptr;
            }
            return std::make_unique<TPosizione>(testo, mag);
        }
    }

    {
        plat::Statement& s = istruzione(sqlSeriale_, tr_, kSeriale);
        esegui(s, {{QStringLiteral("B"), testo}, {QStringLiteral("N"), stato_->NomeInventario}});
        if (!s.eof()) {
            auto seriale = std::make_unique<TSeriale>();
            seriale->CaricaSerialeDaRecord(s);
            s.close();
            Tipo = DatoSeriale;
            // In positioning mode the check compares the serial with the current location, so
            // without one there is nothing to compare and the check is not run.
            if (posizionamento() && !PosizioneImpostata) {
                Messaggio.tipo = TMessaggio::Bloccante;
                Messaggio.Testo = QStringLiteral("È necessario indicare prima la posizione corrente");
            } else {
                CheckSeriale(*seriale, Messaggio);
            }
            return seriale;
        }
        s.close();
    }

    {
        plat::Statement& s = istruzione(sqlCartone_, tr_, kCartone);
        esegui(s, {{QStringLiteral("C"), testo}});
        if (!s.eof()) {
            const int numero = int(s.field(1).asInt64());
            s.close();
            auto cartone = std::make_unique<TCartone>();
            // Sized even before the checks, so that a carton refused for want of a location still
            // tells how many serials it has.
            cartone->Imposta(testo, numero);
            Tipo = DatoCartone;
            if (posizionamento() && !PosizioneImpostata) {
                Messaggio.tipo = TMessaggio::Bloccante;
                Messaggio.Testo = QStringLiteral("È necessario indicare prima la posizione corrente");
                return cartone;
            }
            checkCartone(*cartone);
            return cartone;
        }
        s.close();
    }

    Messaggio.tipo = TMessaggio::Bloccante;
    Messaggio.Testo = QStringLiteral("Barcode non riconosciuto");
    return nullptr;
}

// Rules run from the most to the least serious, and the first one that applies ends the check.
// Outside positioning mode only the "already inventoried" rule counts. The message is cleared
// first, so `m` never keeps an earlier result.
void TScansionatore::CheckSeriale(const TSeriale& ser, TMessaggio& m)
{
    m.Azzera();
    const QString barcode = virgolette(ser.Barcode);
    if (ser.Inventariato) {
        m.tipo = TMessaggio::Bloccante;
        m.Testo = QStringLiteral("Seriale ") + barcode + QString::fromUtf8(" già inventariato");
        return;
    }
    if (!posizionamento()) return;
    // Compares the warehouse of the serial's entry line, not the one where it is now placed: a
    // serial that came in through warehouse 2 is refused on a location of warehouse 1.
    if (ser.MagazzinoIngresso != Posizione.Magazzino) {
        m.tipo = TMessaggio::Bloccante;
        m.Testo = QStringLiteral("Il seriale ") + barcode + QStringLiteral(" non risulta ") +
                  QStringLiteral("essere entrato nel magazzino corrente");
        return;
    }
    if (!ser.Presente && stato_->SegnalaColliNonPresenti) {
        m.tipo = TMessaggio::Bloccante;
        m.Testo = QStringLiteral("Il seriale ") + barcode + QStringLiteral(" non risulta ") +
                  QStringLiteral("essere presente nel magazzino corrente");
        return;
    }
    // With the notice switched off the serial is accepted, and registraSeriale then only logs it,
    // since there is no move to write. Either way the suggested location is not looked up.
    if (TPosizione::Uguale(ser.Posizione, Posizione)) {
        if (!stato_->NoAvvisoAssenzaPos) {
            m.tipo = TMessaggio::Bloccante;
            m.Testo = QStringLiteral("Il seriale ") + barcode + QString::fromUtf8(" è già posizionato ") +
                      QStringLiteral("sulla ubicazione ") + virgolette(Posizione.Codice);
        }
        return;
    }
    if (stato_->NoAvvisoCambioPos) return;
    plat::Statement& s = istruzione(sqlSuggerita_, tr_, kSuggerita);
    esegui(s, {{QStringLiteral("ART"), ser.CodiceArticolo},
               {QStringLiteral("MAG"), Posizione.Magazzino},
               {QStringLiteral("U"), Posizione.Codice}});
    const QString suggerita = s.field(0).asString();
    const qint64 sullaPosizione = s.field(1).asInt64();
    s.close();
    if (suggerita.isEmpty() || suggerita == Posizione.Codice) return;
    // Warns only when the current location holds no serial of the article at all. With "L1"
    // suggested and "L2" scanned, a count of 0 on "L2" gives the warning, while a single one
    // there, in stock or not, keeps it silent.
    if (sullaPosizione == 0) {
        m.tipo = TMessaggio::NonBloccante;
        m.Testo = QStringLiteral("Non hai usato l'ubicazione suggerita ") + virgolette(suggerita) +
                  QStringLiteral(" per il seriale ") + barcode;
    }
}

// Checks all the serials before any is recorded, so the user sees every problem of the carton in
// one message. The suggestion check therefore does not see the moves this same carton is about to
// make.
void TScansionatore::checkCartone(TCartone& c)
{
    // The carton's rows first, then each serial's check: the checks use
    // statements of their own on the same transaction.
    struct Riga {
        QString uscito;
        bool trovato;
        TSeriale seriale;
    };
    std::vector<Riga> righe;
    {
        plat::Statement& cerca = istruzione(sqlCartone_, tr_, kCartone);
        esegui(cerca, {{QStringLiteral("C"), c.Codice}});
        const qint64 id = cerca.eof() ? -1 : cerca.field(0).asInt64();
        cerca.close();
        plat::Statement& s = istruzione(sqlSerialiCartone_, tr_, kSerialiCartone);
        esegui(s, {{QStringLiteral("ID"), id}, {QStringLiteral("N"), stato_->NomeInventario}});
        while (!s.eof()) {
            Riga r;
            r.uscito = s.field(0).asString();
            r.trovato = !s.fieldByName(QStringLiteral("CODICEBARCODE")).isNull();
            if (r.trovato) r.seriale.CaricaSerialeDaRecord(s);
            righe.push_back(std::move(r));
            s.next();
        }
        s.close();
    }
    if (righe.empty()) {
        Messaggio.tipo = TMessaggio::Bloccante;
        Messaggio.Testo = QStringLiteral("Il cartone non ha nessun seriale collegato");
        return;
    }
    // Resized to the rows actually read, so that index i means the same serial in the carton and
    // in `righe`.
    c.Imposta(c.Codice, int(righe.size()));
    QStringList errori, avvisi;
    TMessaggio::Tipo tipo = TMessaggio::Nessuno;
    for (size_t i = 0; i < righe.size(); ++i) {
        // An unknown serial blocks the whole carton; its place in the carton stays an empty
        // serial.
        if (!righe[i].trovato) {
            tipo = TMessaggio::Bloccante;
            errori << QStringLiteral("- Seriale ") + virgolette(righe[i].uscito) +
                          QStringLiteral(" presente nel cartone ma non trovato in Ana.Ser.Mag.");
            continue;
        }
        c.Seriale(int(i))->Assegna(righe[i].seriale);
        TMessaggio m;
        CheckSeriale(righe[i].seriale, m);
        if (m.tipo == TMessaggio::Bloccante) {
            tipo = TMessaggio::Bloccante;
            errori << QStringLiteral("- ") + m.Testo;
        } else if (m.tipo == TMessaggio::NonBloccante) {
            // A warning never lowers an error already found, whatever the order of the serials.
            if (tipo != TMessaggio::Bloccante) tipo = TMessaggio::NonBloccante;
            avvisi << QStringLiteral("- ") + m.Testo;
        }
    }
    Messaggio.tipo = tipo;
    if (tipo == TMessaggio::Nessuno) return;
    // Lists only the lines of the winning kind: with one error and two warnings the message is
    // blocking and shows just the error.
    Messaggio.Testo = QStringLiteral("Riferimento collo ") + virgolette(c.Codice) + QLatin1Char(':') + QLatin1Char('\n') +
                      (tipo == TMessaggio::Bloccante ? errori : avvisi).join(QLatin1Char('\n'));
}

// Writes the log row first, then the move, without committing: that is left to Registra. Failures
// are rethrown as std::runtime_error with the text for the user, which Registra catches and turns
// into Messaggio.
void TScansionatore::registraSeriale(const TSeriale& s, const QString& cartone)
{
    TLetturaSeriale l;
    l.NomeInventario = stato_->NomeInventario;
    l.Operatore = stato_->Operatore;
    l.Codice = s.CodiceArticolo;
    l.Estensione = s.Taglia;
    l.Magazzino = stato_->Magazzino;
    l.Barcode = s.Barcode;
    l.Cartone = cartone;
    try {
        scrittura_->RegistraLettura(l);
    } catch (const ErroreScrittura& e) {
        throw std::runtime_error((QStringLiteral("Fallito aggiornamento log inventario:\n") + e.testo()).toStdString());
    }
    // Outside positioning mode, or when the serial is already on the current location, the log row
    // is all there is to write.
    if (!posizionamento() || TPosizione::Uguale(s.Posizione, Posizione)) return;
    plat::Statement& u = istruzione(sqlAggiornaSeriale_, tr_, kAggiornaSeriale);
    // Kept in a variable because the error path reports the same values the statement ran with.
    const ParametriSql p{{QStringLiteral("MAG"), Posizione.Magazzino},
                         {QStringLiteral("U"), Posizione.Codice},
                         {QStringLiteral("B"), s.Barcode}};
    try {
        esegui(u, p);
        u.close();
    } catch (const plat::DbError& e) {
        SalvaErroreSql(u.sql(), p);
        throw std::runtime_error((QStringLiteral("Fallito aggiornamento Ana.Ser.Mag.:\n") + e.text()).toStdString());
    }
}

// Does not repeat the checks and clears the message Analizza left, so whether a refused or warned
// object gets here is the caller's decision. Call it after an Analizza: a successful recording
// ends the transaction, and only the next Analizza opens another. A null object writes nothing and
// ends without a message.
void TScansionatore::Registra(TDato* dato)
{
    Messaggio.Azzera();
    try {
        if (auto* s = dynamic_cast<TSeriale*>(dato)) {
            try {
                registraSeriale(*s, QString());
            } catch (...) {
                // Seriale is updated on failure too, so it shows the last serial tried, not only
                // the last one written. Its Posizione is the one read at the scan, before any
                // move.
                Seriale.Assegna(*s);
                throw;
            }
            Seriale.Assegna(*s);
        } else if (auto* p = dynamic_cast<TPosizione*>(dato)) {
            // A location is only remembered here, with no database write; it becomes the target of
            // the serials and cartons that follow.
            Posizione.Assegna(*p);
            PosizioneImpostata = true;
        } else if (auto* c = dynamic_cast<TCartone*>(dato)) {
            // The first serial that fails throws out of the loop, so Cartone keeps the previous
            // carton and the rollback below undoes the serials already written.
            for (int i = 0; i < c->NumeroSeriali(); ++i) registraSeriale(*c->Seriale(i), c->Codice);
            Cartone.Assegna(*c);
        }
    } catch (const std::exception& e) {
        Messaggio.tipo = TMessaggio::Bloccante;
        Messaggio.Testo = QString::fromStdString(e.what());
    }
    if (Messaggio.tipo == TMessaggio::Nessuno) {
        // The next scan starts a fresh snapshot anyway: a plain commit ends
        // this one.
        tr_.commit();
        // Must come after the commit: the totals are read in another transaction, which sees
        // committed rows only and would otherwise miss the serial just recorded.
        if (posizionamento() && PosizioneImpostata) contaPosizione();
    } else {
        // Nothing of a failed scan remains (a carton's earlier serials
        // included).
        tr_.rollback();
        // Unlike the commit path, this leaves a transaction open at once.
        tr_.start();
    }
}

void TScansionatore::contaPosizione()
{
    // Opened on first need and then kept: under read committed each run of the query sees the
    // latest commits, so no restart is needed between scans. With rec_version, a row being changed
    // by someone else is read in its last committed state instead of causing a conflict.
    if (!trConteggi_) {
        trConteggi_ = std::make_unique<plat::Transaction>(&dm_->Contesto()->IBDatabase1);
        trConteggi_->params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                               QStringLiteral("isc_tpb_read")};
        trConteggi_->start();
    }
    plat::Statement& s = istruzione(sqlConteggi_, *trConteggi_, kConteggi);
    esegui(s, {{QStringLiteral("N"), stato_->NomeInventario},
               {QStringLiteral("MAG"), Posizione.Magazzino},
               {QStringLiteral("U"), Posizione.Codice}});
    // With five serials in stock on the location and three of them logged in this inventory for
    // this warehouse, the totals become 5 and 3.
    TotColliPosizione = int(s.field(0).asInt64());
    TotInventariatiPosizione = int(s.field(1).asInt64());
    s.close();
}

} // namespace warf
