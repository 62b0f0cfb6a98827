/*
 * Turns a shipped note into a virtual customer order at the destination and releases the
 * production serials the note used. The check finds the destination's lines, pairs each article
 * row of the note with one open production row, and asks whether those rows may be cancelled. The
 * run reuses that pairing when it is for the same note, or builds it anew when the action is
 * chained. It then stores the order and commits it before the serials are released. The pairing
 * and the id of the note it belongs to are the state that links check and run.
 */
#include "automation/robot/TAzimoAzione_03.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "automation/robot/AzioniFashion.h"
#include "channels/portal/OrdiniPortale.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/ordprod/AnnullaRigheOrdProd.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The same condition serves the quantity check, the pairing and the copy of the rows, so all three
// work on the same note rows. COALESCE makes a NULL code count as an empty one.
const QString kRigaArticolo = QStringLiteral("COALESCE(CODICEARTICOLO, '') <> ''");

} // namespace

// Seriali, OrdineSeriale and RigheDDT are parallel lists: index i is one paired note row in all
// three, so they are cleared and filled together.
void TAbbinamentoOrdProd::Azzera()
{
    Seriali.clear();
    OrdineSeriale.clear();
    RigheDDT.clear();
    Ordini.clear();
}

QStringList TAbbinamentoOrdProd::SerialiOrdine(qint64 idOrdine) const
{
    QStringList s, r;
    SerialiERigheOrdine(idOrdine, s, r);
    return s;
}

// Picks one order's entries from the parallel lists and keeps their order. With Seriali S1, S2,
// S3, OrdineSeriale 10, 12, 10 and RigheDDT 1, 2, 4, order 10 gives S1, S3 and rows 1, 4. An order
// that is not in the pairing gives two empty lists.
void TAbbinamentoOrdProd::SerialiERigheOrdine(qint64 idOrdine, QStringList& seriali, QStringList& righe) const
{
    seriali.clear();
    righe.clear();
    for (int i = 0; i < Seriali.size(); ++i)
        if (OrdineSeriale[size_t(i)] == idOrdine) {
            seriali << Seriali[i];
            righe << RigheDDT[i];
        }
}

// Reads the leading digits of a document number as an integer. With nCifre 4, "0123/A" gives 123,
// while "12/A" gives 0 because the slash falls within the first four characters. An empty number
// also gives 0.
qint64 Info1DaNumero(const QString& numero, int nCifre)
{
    const QString inizio = numero.left(nCifre);
    bool ok = !inizio.isEmpty();
    // isDigit also accepts the digits of other scripts; the limit at 128 keeps only 0 to 9.
    for (QChar c : inizio) ok = ok && c.isDigit() && c.unicode() < 128;
    return ok ? inizio.toLongLong() : 0;
}

// The returned function keeps a reference to contesto, so it must not outlive it. It hands over
// tipoDoc before linea, the reverse of its own parameters, and reports success only when both come
// back filled.
TCalcolaLineaProd CalcolaLineaPortale(TTabXForm& contesto)
{
    return [&contesto](int magazzino, const QString& lineaSimulazione, QString& linea, QString& tipoDoc) {
        CalcolaLineeOrdiniPortale(contesto, QString::number(magazzino), QStringLiteral("SIMULA"), QString(), lineaSimulazione,
                                  tipoDoc, linea);
        return !linea.isEmpty() && !tipoDoc.isEmpty();
    };
}

// Fills linee step by step and stops at the first thing that is missing, so after false it may be
// only partly filled. The line calculation comes in as a function, which keeps this check
// independent of where the rule is read.
bool VerificaDestinazioneOrdVirt(TDataModuleLert& destinazione, const TConfigOrdVirt& config,
                                 const TCalcolaLineaProd& calcolaLinea, TLineeOrdVirt& linee, QString& messaggio)
{
    messaggio.clear();
    linee = TLineeOrdVirt{};
    TTabXForm& c = *destinazione.Contesto();
    TRigaAzimo dest;
    const TEsitoTipoDoc tipoDest = LeggiTipoDocDestinazione(c, config.TipoDocumentoDest, {QStringLiteral("NCIFRENUMDOC")},
                                                            dest, linee.LineaDest, messaggio);
    if (tipoDest == TEsitoTipoDoc::Fermo) return false;
    // A line that is not in LINEE makes the result false but does not stop the check, so the later
    // lookups still run and a later failure replaces the message.
    bool esito = tipoDest == TEsitoTipoDoc::Ok;
    // At least four digits are used: a NULL or 0 in NCIFRENUMDOC gives 4, while 6 stays 6.
    linee.NCifre = qMax(4, dest.at(QStringLiteral("NCIFRENUMDOC")).toInt());

    const auto compl_ = LeggiRigaAzimo(c.IBDatabase1, c.IBTransaction1,
                                       QStringLiteral("SELECT B.NOME, B.MAGAZZINOCOLLEGATO FROM TIPIDOC A LEFT JOIN LINEE B "
                                                      "ON B.NOME = A.LINEA WHERE A.TIPODOCUMENTO = :T"),
                                       {{QStringLiteral("T"), config.TipoDocComplementare}});
    if (!compl_) {
        messaggio = QStringLiteral("Tipo documento \"") + config.TipoDocComplementare +
                    QStringLiteral("\" non trovato in destinazione");
        return false;
    }
    // The left join returns a row even when the type has no matching line; the name is then empty
    // and the linked warehouse NULL.
    const QString lineaSimulazione = compl_->at(QStringLiteral("NOME")).toString().trimmed();
    const QVariant collegato = compl_->at(QStringLiteral("MAGAZZINOCOLLEGATO"));
    // Only a NULL link falls back to the current warehouse. A stored 0 does not, and is refused
    // just below, as is a current warehouse whose text is not a whole number.
    const int magazzino = collegato.isNull() ? InteroOZero(destinazione.ModuloMagazzino->MagazzinoCorrente)
                                             : collegato.toInt();
    if (magazzino == 0) {
        messaggio = QStringLiteral("Non riconosciuto il magazzino di riferimento nel tipo documento complementare \"") +
                    config.TipoDocComplementare + QLatin1Char('"');
        return false;
    }
    if (!calcolaLinea(magazzino, lineaSimulazione, linee.LineaProd, linee.TipoDocProd)) {
        // Clears both outputs, since the calculation may have filled just one of them before it
        // reported failure.
        linee.LineaProd.clear();
        linee.TipoDocProd.clear();
        messaggio = QStringLiteral("Non trovata in destinazione la linea di produzione di competenza per la linea di "
                                   "simulazione \"") +
                    lineaSimulazione + QStringLiteral("\" (tabella LINEEORDINI)");
        return false;
    }
    return esito;
}

// Pairs each note row that has an article with one production row of the same article and size. It
// is all or nothing: the first note row left without a match gives false, and abbinamento then
// holds just the rows paired before it, which must not be used.
bool CercaRigheOrdProd(TTabXForm& origine, TTabXForm& destinazione, qint64 idDDT, const TLineeOrdVirt& linee,
                       const TConfigOrdVirt& config, TAbbinamentoOrdProd& abbinamento, QString& messaggio)
{
    messaggio.clear();
    abbinamento.Azzera();
    const ParametriSql nota{{QStringLiteral("ID"), idDDT}};
    // COUNT returns a row even when nothing matches, so front() has an element to read. A NULL
    // quantity is taken as 0 and therefore counts as different from 1.
    const QVariantList altre =
        LeggiRighe(origine.IBDatabase1, origine.IBTransaction1,
                   QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND ") + kRigaArticolo +
                       QStringLiteral(" AND COALESCE(QUANTITAINCIFRE, 0) <> 1"),
                   nota)
            .front();
    if (altre.value(0).toLongLong() > 0) {
        messaggio = QStringLiteral("Tutte le righe del DDT che riportano un codice articolo devono avere quantità 1 per "
                                   "poter essere riportate in un ordine di simulazione. Questa condizione non è rispettata "
                                   "nel documento");
        return false;
    }
    const auto righe = LeggiRighe(origine.IBDatabase1, origine.IBTransaction1,
                                  QStringLiteral("SELECT NRIGA, CODICEARTICOLO, COALESCE(ESTENSIONECODICE, '') FROM RIGHEDDT "
                                                 "WHERE CODICEDOCUMENTO = :ID AND ") +
                                      kRigaArticolo + QStringLiteral(" AND QUANTITAINCIFRE = 1 ORDER BY NRIGA"),
                                  nota);
    if (righe.empty()) {
        messaggio = QStringLiteral("Non è stata trovata nessuna riga DDT con cod. art. assegnato e quantità 1");
        return false;
    }

    // The open production rows of the note's articles and sizes, read
    // once for every note row of them: the oldest order first (by date,
    // then by id), its last row first. The articles go by chunks of a fixed
    // number of codes in one statement (a chunk not full repeats its last
    // code), each row to its article and size as the archive compares
    // texts (trailing blanks do not count).
    auto chiave = [](const QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
        return t.left(n);
    };
    constexpr int kCodiciPerLettura = 50;
    QStringList segnaposti;
    for (int i = 0; i < kCodiciPerLettura; ++i) segnaposti << QStringLiteral(":A%1").arg(i);
    plat::Statement prod(&destinazione.IBDatabase1, &destinazione.IBTransaction1);
    const QString sqlProd = QStringLiteral(
        "SELECT A.CODICEARTICOLO, COALESCE(A.ESTENSIONECODICE, ''), B.ID, COALESCE(A.SERIALE, '') FROM RIGHEORDC A "
        "JOIN ORDC B ON B.ID = A.CODICEDOCUMENTO AND B.LINEA = :LINEA AND B.TIPODOCUMENTO = :TIPO AND "
        "COALESCE(B.FATTURATO, 0) = 0 WHERE A.CODICEARTICOLO IN (%1) ORDER BY B.DATADOCUMENTO, B.ID, A.NRIGA DESC")
                                .arg(segnaposti.join(QStringLiteral(", ")));
    std::map<std::pair<QString, QString>, std::vector<std::pair<qint64, QString>>> candidati;
    {
        QStringList codici;
        std::set<QString> visti;
        // Each code is listed once, so its production rows all come from a single read. That keeps
        // the statement's oldest-first order within each article's list, and no row is listed
        // twice.
        for (const QVariantList& r : righe)
            if (visti.insert(chiave(r[1].toString())).second) codici << chiave(r[1].toString());
        for (qsizetype inizio = 0; inizio < codici.size(); inizio += kCodiciPerLettura) {
            ParametriSql p{{QStringLiteral("LINEA"), linee.LineaProd}, {QStringLiteral("TIPO"), linee.TipoDocProd}};
            // With 120 codes there are three reads. The last starts at 100, binds codes 100 to 119
            // to the first 20 placeholders and repeats code 119 in the other 30; a value repeated
            // inside IN adds no rows.
            for (int i = 0; i < kCodiciPerLettura; ++i)
                p.push_back({QStringLiteral("A%1").arg(i), codici[std::min(inizio + i, codici.size() - 1)]});
            for (const QVariantList& c : LeggiRighe(prod, sqlProd, p))
                candidati[{chiave(c[0].toString()), chiave(c[1].toString())}].emplace_back(c[2].toLongLong(),
                                                                                            c[3].toString());
        }
    }
    // Serials already given to a note row, across all articles. If two note rows ask for the same
    // article and size, and the candidates are S1 of order 10 and S2 of order 12, the first row
    // takes S1 and the second skips it and takes S2.
    std::set<QString> presi;
    static const std::vector<std::pair<qint64, QString>> nessuno;
    for (const QVariantList& r : righe) {
        const QString articolo = r[1].toString(), taglia = r[2].toString();
        const auto trovati = candidati.find({chiave(articolo), chiave(taglia)});
        // A missing key goes to the shared empty list, so the loop finds nothing and the row is
        // reported below. Both choices are existing objects, so no list is copied.
        const auto& lista = trovati == candidati.end() ? nessuno : trovati->second;
        bool trovato = false;
        for (const auto& [ordine, seriale] : lista) {
            if (presi.count(seriale)) continue;
            presi.insert(seriale);
            // Ordini holds each order once, in the order of first use, because the check and the
            // release go through it and handle all the serials of an order together.
            if (std::find(abbinamento.Ordini.begin(), abbinamento.Ordini.end(), ordine) == abbinamento.Ordini.end())
                abbinamento.Ordini.push_back(ordine);
            abbinamento.Seriali << seriale;
            abbinamento.OrdineSeriale.push_back(ordine);
            abbinamento.RigheDDT << r[0].toString();
            trovato = true;
            break;
        }
        if (!trovato) {
            messaggio = QStringLiteral("Riga DDT N° ") + r[0].toString() + QStringLiteral(" senza target (\"") + articolo +
                        QStringLiteral("\", \"") + taglia + QStringLiteral("\")\r") +
                        QStringLiteral("Verificare disponibilità di ordini di produzione (anche impegnati, ") +
                        QStringLiteral("ma non evasi) nella linea \"") + linee.LineaProd + QStringLiteral("\", tipo doc. \"") +
                        config.TipoDocComplementare + QLatin1Char('"');
            return false;
        }
    }
    return true;
}

// Asks, without cancelling anything, whether each paired order may give up its serials. A caller
// can pass a cancellation object to be kept for the run; without one, a local object is made and
// goes away on return.
bool ControllaLiberazione(TTabXForm& destinazione, const TAbbinamentoOrdProd& abbinamento, QString& messaggio,
                          TAnnullaRigheOrdProd* annullamento)
{
    messaggio.clear();
    std::optional<TAnnullaRigheOrdProd> proprio;
    TAnnullaRigheOrdProd& annulla = annullamento ? *annullamento : proprio.emplace(nullptr, &destinazione);
    // A kept cancellation holds no transaction open until the run.
    struct Fine {
        // The destructor acts on every way out of the function. With a local object the pointer is
        // null and nothing is done here.
        TAnnullaRigheOrdProd* a;
        ~Fine()
        {
            if (a) a->FineTransazione();
        }
    } fine{annullamento};
    bool esito = true;
    // Every order is checked; the message is that of the last order refused
    // (an order passed later never hides a refusal).
    for (qint64 ordine : abbinamento.Ordini) {
        QString m;
        if (annulla.Controlla(ordine, abbinamento.SerialiOrdine(ordine), m) == -1) {
            messaggio = QStringLiteral("Operazione non consentita\r") + m;
            esito = false;
        } else if (esito) {
            // When no order is refused, the caller receives what the last order's check said, so a
            // message can come with true as well.
            messaggio = m;
        }
    }
    return esito;
}

// Releases the paired serials order by order. A refused or failed order does not stop the others:
// if order 10 is refused, order 12 is still processed, and the result is false with the message of
// the last order that failed. A false result therefore does not mean that nothing was released.
bool LiberaSeriali(TTabXForm& destinazione, const TAbbinamentoOrdProd& abbinamento, qint64 idDDT,
                   const QString& lineaDDT, QString& messaggio, TAnnullaRigheOrdProd* annullamento)
{
    messaggio.clear();
    std::optional<TAnnullaRigheOrdProd> proprio;
    TAnnullaRigheOrdProd& annulla = annullamento ? *annullamento : proprio.emplace(nullptr, &destinazione);
    // What others committed since the check is seen.
    if (annullamento) annullamento->FineTransazione();
    // The note's id and line are the same for every order and are set once; the note's row numbers
    // change with the order and are set inside the loop.
    annulla.RifID = QString::number(idDDT);
    annulla.RifNote = lineaDDT;
    bool esito = true;
    for (qint64 ordine : abbinamento.Ordini) {
        QStringList seriali, righe;
        abbinamento.SerialiERigheOrdine(ordine, seriali, righe);
        annulla.RifNRighe = righe;
        QString m;
        // The check is repeated here because a chained run comes without an earlier one. Esegui is
        // given neither order nor serials, so it has to follow the Controlla of the same order.
        if (annulla.Controlla(ordine, seriali, m) == -1) {
            messaggio = QStringLiteral("Operazione non consentita\r") + m;
            esito = false;
            continue;
        }
        if (!annulla.Esegui(m)) {
            messaggio = QStringLiteral("Operazione fallita\r") + m;
            esito = false;
        }
    }
    return esito;
}

// Reads the note on the origin's transaction and writes header, rows and total on the
// destination's. The commit is left to the caller, which adds its record of the run to it.
// idCreato is set early in the header step, so after false it may hold an id for which no order
// was stored.
bool CreaOrdineVirtuale(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idDDT,
                        const TLineeOrdVirt& linee, const TConfigOrdVirt& config, qint64& idCreato,
                        QString& lineaDDT, QString& messaggio)
{
    messaggio.clear();
    TTabXForm& o = *origine.Contesto();
    TTabXForm& d = *destinazione.Contesto();
    const auto nota = LeggiRigaAzimo(o.IBDatabase1, o.IBTransaction1, QStringLiteral("SELECT * FROM DDT WHERE ID = :ID"),
                                     {{QStringLiteral("ID"), idDDT}});
    if (!nota) {
        messaggio = QStringLiteral("Passaggio creazione testata ord. virt.\rDDT ID ") + QString::number(idDDT) +
                    QStringLiteral(" non trovato");
        return false;
    }
    // Handed back to the caller, because the release of the serials later quotes the note's line
    // as its reference.
    lineaDDT = ValoreColonna(*nota, QStringLiteral("LINEA")).toString().trimmed();
    const QDate data = nota->at(QStringLiteral("DATADOCUMENTO")).toDate();

    TAmbitoScrittura ambito(d.IBDatabase1, d.IBTransaction1, QString(), QString(), TAmbitoScrittura::Chiusura::Parte);
    if (!PassoAzimo(QStringLiteral("Passaggio creazione testata ord. virt."), messaggio, [&] {
            // A generator's value is taken for good when it is read: on the
            // order's own transaction, with no commit of its own.
            idCreato = ValoreGenID(QStringLiteral("IDORDCCOUNTER"), d.IBDatabase1, 1, &d.IBTransaction1);
            const QString numero = destinazione.NumeroDocumentoOrdC(linee.LineaDest, data);
            QStringList nomi;
            ParametriSql v;
            AggiungiColonna(QStringLiteral("ID"), idCreato, nomi, v);
            AggiungiColonna(QStringLiteral("LINEA"), linee.LineaDest, nomi, v);
            // The order has no dates of its own: all three columns take the note's date, or NULL
            // when that is not valid.
            for (const char* c : {"DATADOCUMENTO", "DATACONSEGNA", "DATAORDINECLI"})
                AggiungiColonna(QString::fromLatin1(c), data.isValid() ? QVariant(data) : QVariant(), nomi, v);
            // The new number also stands as the customer's order number; an empty number is stored
            // as NULL in both.
            for (const char* c : {"NDOCUMENTO", "NUMEROORDINECLI"})
                AggiungiColonna(QString::fromLatin1(c), numero.isEmpty() ? QVariant() : QVariant(numero), nomi, v);
            CopiaColonne(*nota,
                         {QStringLiteral("CAUSALETRASPORTO"), QStringLiteral("VETTORE"), QStringLiteral("PORTO"),
                          QStringLiteral("DATAINIZIOTRASP"), QStringLiteral("ORAINIZIOTRASP"),
                          QStringLiteral("TRASPORTOACURA"), QStringLiteral("COLLI"), QStringLiteral("PESO"),
                          QStringLiteral("SPESETRASPORTO"), QStringLiteral("SPESEIMBALLO"), QStringLiteral("ASPETTOBENI"),
                          QStringLiteral("NOTE")},
                         nomi, v);
            for (const char* c : {"FATTURATO", "STAMPATO", "SCARICATO"}) AggiungiColonna(QString::fromLatin1(c), 0, nomi, v);
            AggiungiColonna(QStringLiteral("TIPODOCUMENTO"), config.TipoDocumentoDest, nomi, v);
            AggiungiColonna(QStringLiteral("OPERATORE"), d.GetNumUser(), nomi, v);
            AggiungiColonna(QStringLiteral("INFO1"), Info1DaNumero(numero, linee.NCifre), nomi, v);
            // Can be worked out before the insert because the id has already been drawn from the
            // generator.
            AggiungiColonna(QStringLiteral("SERDOC"), SerDocAtteso(linee.LineaDest, idCreato), nomi, v);
            // 1 takes the party columns from the note and 3 takes the configured customer, with an
            // empty code stored as NULL. Any other value adds no customer column to the insert.
            if (config.SoggettoDest == 1)
                CopiaClienteOrigine(*nota, nomi, v);
            else if (config.SoggettoDest == 3)
                AggiungiColonna(QStringLiteral("CODICECLIENTE"), ValoreONull(config.CodCliDest), nomi, v);
            // The statement text comes from nomi and the values from v, so a column has to be
            // added to both; the helpers above do that.
            ambito.Esegui(TestoInserimento(QStringLiteral("ORDC"), nomi), v);
        }))
        return false;

    if (!PassoAzimo(QStringLiteral("Passaggio creazione righe ord.virt."), messaggio, [&] {
            const QStringList colonne{QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"),
                                      QStringLiteral("DESCRIZIONE"),    QStringLiteral("UDM"),
                                      QStringLiteral("PREZZOUNITARIO"), QStringLiteral("SCONTO"),
                                      QStringLiteral("SCONTO2"),        QStringLiteral("SCONTO3"),
                                      QStringLiteral("IMPORTO"),        QStringLiteral("CODIVA")};
            // NRIGA is not among the copied columns: rows are numbered afresh, so note rows 2, 5
            // and 6 become consecutive order rows.
            int n = 0;
            InserisciRighe(ambito, d.IBDatabase1, d.IBTransaction1, QStringLiteral("RIGHEORDC"), idCreato,
                           LeggiRigheAzimo(o.IBDatabase1, o.IBTransaction1,
                                           QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) +
                                               QStringLiteral(" FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND ") + kRigaArticolo +
                                               QStringLiteral(" AND QUANTITAINCIFRE = 1 ORDER BY NRIGA"),
                                           {{QStringLiteral("ID"), idDDT}}),
                           colonne, n, [](const TRigaAzimo&, QStringList& nomi, ParametriSql& v) {
                               // The quantity can be a constant because the query above reads only
                               // rows whose quantity is 1.
                               AggiungiColonna(QStringLiteral("QUANTITAINCIFRE"), 1, nomi, v);
                           });
        }))
        return false;

    // Has to follow the rows, since the total is the sum of their IMPORTO.
    if (!PassoAzimo(QStringLiteral("Errore durante aggiornamento totale ord."), messaggio, [&] {
            AggiornaTotaleImponibile(ambito, QStringLiteral("ORDC"), QStringLiteral("RIGHEORDC"), idCreato);
        }))
        return false;
    ambito.Conferma();
    return true;
}

// ------------------------------------------------------------ the action

TAzimoAzione_03::TAzimoAzione_03(QObject* owner, TTabXForm** contesto, const TAzimoInfo& info)
    : TAzimoAzione(owner, contesto, info)
{
}

TAzimoAzione_03::~TAzimoAzione_03()
{
    // Its statements and transaction go before the destination's connection.
    Annullamento.reset();
}

// The values are matched by position, so their order must follow the fields of TConfigOrdVirt;
// linee() below depends on TLineeOrdVirt in the same way.
TConfigOrdVirt TAzimoAzione_03::config() const
{
    return {Info.TipoDocumentoDest, Info.TipoDocComplementare, Info.SoggettoDest, Info.CodCliDest};
}

TLineeOrdVirt TAzimoAzione_03::linee() const { return {LineaDest, NCifre, LineaProd, TipoDocProd}; }

// Forgets lines, pairing and verified note together, so that a pairing can never be taken for that
// of another note. Annullamento is left alone and can serve again.
void TAzimoAzione_03::AzzeraDati()
{
    LineaDest.clear();
    NCifre = 0;
    LineaProd.clear();
    TipoDocProd.clear();
    Abbinamento.Azzera();
    IdDDTVerificato = 0;
    LineaDDT.clear();
}

bool TAzimoAzione_03::VerificaTipoDocDestinazione(QString& messaggio)
{
    messaggio.clear();
    if (!ContestiAperti(messaggio)) return false;
    TransazioneDestinazione().startIfNeeded();
    TLineeOrdVirt l;
    const bool esito =
        VerificaDestinazioneOrdVirt(*DMDestinazione, config(), CalcolaLineaPortale(*ContestoDestinazione), l, messaggio);
    // Copied even after a failure, so the fields may be partly filled; callers go by the result,
    // not by the fields.
    LineaDest = l.LineaDest;
    NCifre = l.NCifre;
    LineaProd = l.LineaProd;
    TipoDocProd = l.TipoDocProd;
    return esito;
}

// Checks what does not depend on a particular note, so it needs no document id. Verifica uses it
// as its first stage.
bool TAzimoAzione_03::VerificaDaAzionePrec(QString& messaggio)
{
    messaggio.clear();
    if (!ContestiAperti(messaggio)) return false;
    RiavviaTransazioni();
    SettaFase(QStringLiteral("Verifica"));
    // Has to come before the lookup, which fills the line fields that this clears.
    AzzeraDati();
    if (VerificaTipoDocDestinazione(messaggio)) return true;
    messaggio = QStringLiteral("Riferimenti mancanti o incompleti\r") + messaggio;
    return false;
}

// The three stages build on each other: the lines select the production rows, and the paired rows
// are what the cancellation check is asked about. Each failure puts its own heading before the
// detailed message.
bool TAzimoAzione_03::Verifica(qint64 idDocumento, QString& messaggio)
{
    if (!VerificaDaAzionePrec(messaggio)) return false;
    if (!CercaRigheOrdProd(*ContestoOrigine, *ContestoDestinazione, idDocumento, linee(), config(), Abbinamento,
                           messaggio)) {
        messaggio = QStringLiteral("Righe DDT origine non coperte da righe ord. prod. destinazione\r") + messaggio;
        return false;
    }
    if (!Annullamento) Annullamento = std::make_unique<TAnnullaRigheOrdProd>(nullptr, ContestoDestinazione);
    if (!ControllaLiberazione(*ContestoDestinazione, Abbinamento, messaggio, Annullamento.get())) {
        messaggio = QStringLiteral("Annullamento righe ord. prod. non consentito\r") + messaggio;
        return false;
    }
    // Set only after every stage has passed. After a failed check it stays 0, so Esegui does the
    // matching again instead of using a partial pairing.
    IdDDTVerificato = idDocumento;
    return true;
}

// Creates the order, commits it, then releases the serials. True means that all of this succeeded;
// false can also come after the order has been stored, when only the release failed.
bool TAzimoAzione_03::Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio)
{
    messaggio.clear();
    if (!ContestiAperti(messaggio)) return false;
    bool esito = true;
    RiavviaTransazioni();
    // The steps sit in a lambda so that each early return still reaches the restart and the reset
    // at the end.
    [&] {
        // After Verifica(57), Esegui(57) goes straight to the creation with the stored pairing.
        // Esegui(58) differs from the verified id and loads everything again.
        if (idDocumento != IdDDTVerificato) {
            // Run as a chained action: the note it receives is matched now.
            SettaFase(QStringLiteral("Caricamento dati"));
            AzzeraDati();
            if (!VerificaTipoDocDestinazione(messaggio)) {
                messaggio = QStringLiteral("Riferimenti mancanti o incompleti\r") + messaggio;
                esito = false;
                return;
            }
            SettaFase(QStringLiteral("Ricerca righe ord. prod."));
            if (!CercaRigheOrdProd(*ContestoOrigine, *ContestoDestinazione, idDocumento, linee(), config(), Abbinamento,
                                   messaggio)) {
                messaggio = QStringLiteral("Righe DDT origine non coperte da righe ord. prod. destinazione\r") + messaggio;
                esito = false;
                return;
            }
            // The cancellation check is not made in this branch; LiberaSeriali makes it for each
            // order and takes its reference id from this field.
            IdDDTVerificato = idDocumento;
        }
        SettaFase(QStringLiteral("Creazione ord. virt."));
        {
            // The order's number stays held until the order is stored or dropped.
            TTenutaNumerazione tenuta(*DMDestinazione, TTenutaNumerazione::Fine::Sempre);
            if (!CreaOrdineVirtuale(*DMOrigine, *DMDestinazione, idDocumento, linee(), config(), idCreato, LineaDDT,
                                    messaggio)) {
                messaggio = QStringLiteral("Fallita creazione ord. virt. da DDT\r") + messaggio;
                esito = false;
                return;
            }
            try {
                // The order and the record of the run in one commit: a second
                // run of the chain on the note is told it was done.
                RegistraEsecuzione(idDocumento, idCreato, true);
                // Ended, not retained: the destination is not used again
                // before its restart at the end of the run.
                TransazioneDestinazione().commit();
            } catch (const std::exception& e) {
                messaggio = QStringLiteral("Fallita creazione ord. virt. da DDT\r") +
                            MessaggioPassaggio(QStringLiteral("Passaggio conferma ord. virt."), e);
                esito = false;
                return;
            }
        }
        SettaFase(QStringLiteral("Liberazione seriali"));
        if (!Annullamento) Annullamento = std::make_unique<TAnnullaRigheOrdProd>(nullptr, ContestoDestinazione);
        // The order is already committed at this point, so a failure here changes the result and
        // the message but leaves the order stored and idCreato valid.
        if (!LiberaSeriali(*ContestoDestinazione, Abbinamento, IdDDTVerificato, LineaDDT, messaggio, Annullamento.get())) {
            messaggio = QStringLiteral("Annullamento righe ord. prod. non riuscito\r") + messaggio;
            esito = false;
        }
    }();
    RiavviaDestinazione();
    // Clears the verified id too, so another Esegui on the same note has to match its rows again
    // rather than reuse serials already released.
    AzzeraDati();
    return esito;
}

} // namespace warf
