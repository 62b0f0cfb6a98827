/*
 * Reads the cartons of one or more notes and writes them as lines of separated text. The export
 * call first turns the type text into 1 or 2, then collects the note ids in one short transaction,
 * and only then opens the file. For each id the loader runs three queries in a transaction of its
 * own (customer, net weights, carton lines) and returns plain records, which a formatter turns
 * into texts. The header and the body are built by two separate functions that agree only by
 * position, so a column added to one must be added to the other at the same place. The
 * transactions only read, so they end with a rollback.
 */
#include "picking/verifiche/ExportPackingListVyk.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "framework/db/Schema.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/FileCSV.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"

namespace warf {

namespace {

QString testo(plat::Query& q, int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString().trimmed(); }
double numero(plat::Query& q, int i) { return q.field(i)->isNull() ? 0.0 : q.field(i)->asFloat(); }
qint64 pezzi(plat::Query& q, int i) { return std::llround(numero(q, i)); }

// Zero and negative counts leave the field empty instead of printing "0".
QString seAlmenoUno(qint64 n) { return n >= 1 ? QString::number(n) : QString(); }
// The test is on the unrounded value: 0 leaves the field empty, while 0.001 is still formatted
// even if the format shows fewer decimals.
QString sePositivo(const char* formato, double v)
{
    return v > 0 ? FormattaNumeroFormato(QString::fromLatin1(formato), v) : QString();
}

// The note's line read on its own.
QString lineaNota(plat::Database& db, plat::Transaction& tr, qint64 id)
{
    plat::Query q(&db, &tr);
    ImpostaIstruzione(q, QStringLiteral("SELECT LINEA FROM DDT WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    q.open();
    // An unknown id and a null LINEA give the same empty result.
    return q.isEmpty() ? QString() : testo(q, 0);
}

void scriviRiga(TFileCSVWrite& f, const QStringList& campi)
{
    // The same writer serves the whole file, so the previous line's fields are cleared before the
    // new ones are set.
    f.SvuotaRiga();
    for (int i = 0; i < campi.size(); ++i) f.ImpostaCampo(i, campi[i]);
    f.ScriviRiga();
}

} // namespace

QStringList IntestazionePackingListVyk()
{
    QStringList n{QStringLiteral("Purchase order number"), QStringLiteral("Carton number"), QStringLiteral("UDM"),
                  QStringLiteral("Article code"), QStringLiteral("Colour"), QStringLiteral("Shop")};
    // Positions 10 and 11 have a blank after the dot and the others do not: "Pos.9", "Pos. 10",
    // "Pos. 11", "Pos.12".
    for (int i = 1; i <= 15; ++i)
        n << (i == 10 || i == 11 ? QStringLiteral("Pos. %1").arg(i) : QStringLiteral("Pos.%1").arg(i));
    n << QStringLiteral("Gross Weight (kg)") << QStringLiteral("Net Weight (kg)") << QStringLiteral("Lenght (mm)")
      << QStringLiteral("Width (mm)") << QStringLiteral("Height (mm)") << QStringLiteral("Volume (m3)")
      << QStringLiteral("Total quantity") << QStringLiteral("Ragione sociale magazzino aggregazione");
    return n;
}

QStringList CampiPackingListVyk(const TDatiExport& d)
{
    QStringList c{d.NumeroOrdine, seAlmenoUno(d.NumeroCollo), d.Udm, d.CodiceArticolo, d.Colore, d.Negozio,
                  seAlmenoUno(d.Pos1), seAlmenoUno(d.Pos2)};
    // Positions 3 to 15 carry no value but must be present: 8 fields before, 13 empty ones and 8
    // after make the 29 of the header.
    for (int i = 3; i <= 15; ++i) c << QString();
    c << sePositivo("###,###,##0.00", d.PesoLordo) << sePositivo("###,###,##0.00", d.PesoNetto)
      << sePositivo("###,###,##0", d.Lunghezza) << sePositivo("###,###,##0", d.Larghezza) << sePositivo("###,###,##0", d.Altezza)
      << sePositivo("###,###,##0.000", d.Volume) << seAlmenoUno(d.QuantitaTotale) << d.RagioneSociale;
    return c;
}

int TipoExportPackingListVyk(const QString& testo)
{
    bool ok = false;
    const qint64 n = testo.trimmed().toLongLong(&ok);
    // A number too large for 64 bits fails to parse and so counts as 0, giving type 1; "3" and
    // "-1" parse and end in the exception.
    const qint64 tipo = ok ? n : 0;
    if (tipo == 0 || tipo == 1) return 1;
    if (tipo == 2) return 2;
    throw std::runtime_error("Tipo export pk list non riconosciuto");
}

std::vector<TDatiExport> DatiExportPackingListVyk(plat::Database& db, qint64 id, const QString& linea)
{
    plat::Transaction tr(&db);
    tr.start();
    std::vector<TDatiExport> righe;
    try {
        plat::Query q(&db, &tr);
        // The note's customer and the holder of its invoices.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT C.INFO11, C.DESCRIZIONESINTETICA, H.RAGSOC FROM DDT D "
                                         "LEFT JOIN CLIENTI C ON C.CODICE = D.CODICECLIENTE "
                                         "LEFT JOIN CLIENTI H ON H.CODICE = COALESCE(NULLIF(TRIM(D.CODICEINTESTATARIOFATT), ''), "
                                         "C.INTESTATARIOFATTURA) WHERE D.ID = :ID"),
                          {{QStringLiteral("ID"), id}});
        // The holder named on the note wins; a null or blank one becomes null through NULLIF, and
        // COALESCE then takes the customer's own.
        q.open();
        // Holds what all lines of the note share and is copied into each of them; its texts stay
        // empty when the note is not found.
        TDatiExport nota;
        if (!q.isEmpty()) {
            nota.NumeroOrdine = testo(q, 0);
            nota.Negozio = testo(q, 1);
            nota.RagioneSociale = testo(q, 2);
        }
        // The same query object carries the next statement, so this result is closed first.
        q.close();
        const ParametriSql parametri{{QStringLiteral("ID"), id}, {QStringLiteral("LINEA"), linea}};
        // Each carton's net weight: its contents by article and size.
        std::map<qint64, double> netto;
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT C.ID, SUM(A.QUANTITA * COALESCE(M.PESO, 0)) FROM PKLISTCOLLI C "
                                         "JOIN PKLISTARTICOLI A ON A.IDCOLLO = C.ID LEFT JOIN ANAMAG M ON M.CODICE = A.ARTICOLO "
                                         "AND COALESCE(M.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '') "
                                         "WHERE C.IDDOC = :ID AND C.LINEADOC = :LINEA GROUP BY C.ID"),
                          parametri);
        // An article without a weight adds 0: 10 pieces at 0.4 and 5 of unknown weight give 4. The
        // inner join leaves empty cartons out of the result.
        q.open();
        for (; !q.eof(); q.next()) netto[q.field(0)->asInt64()] = numero(q, 1);
        q.close();
        // The lines: per carton and article; the sizes from the contents,
        // each piece matched to its own article row.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT C.ID, C.PROGINCOLLIDOC, C.SERIALE2CARTONE, M.CODICE2, M.DESCRIZIONE1, "
                                         "T.PESO, T.LUNGHEZZA, T.PROFONDITA, T.ALTEZZA, "
                                         "SUM(CASE WHEN A.ESTENSIONE = '0SM' THEN A.QUANTITA ELSE 0 END), "
                                         "SUM(CASE WHEN A.ESTENSIONE = 'LXL' THEN A.QUANTITA ELSE 0 END), SUM(A.QUANTITA) "
                                         "FROM PKLISTCOLLI C LEFT JOIN PKLISTARTICOLI A ON A.IDCOLLO = C.ID "
                                         "LEFT JOIN ANAMAG M ON M.CODICE = A.ARTICOLO AND "
                                         "COALESCE(M.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '') "
                                         "LEFT JOIN TIPICARTONI T ON T.CODICE = C.TIPOCARTONE "
                                         "WHERE C.IDDOC = :ID AND C.LINEADOC = :LINEA "
                                         "GROUP BY C.ID, C.PROGINCOLLIDOC, C.SERIALE2CARTONE, M.CODICE2, M.DESCRIZIONE1, "
                                         "T.PESO, T.LUNGHEZZA, T.PROFONDITA, T.ALTEZZA "
                                         "ORDER BY C.PROGINCOLLIDOC, C.ID, M.CODICE2, M.DESCRIZIONE1"),
                          parametri);
        // Lines are grouped by second code and description, not by article code, so articles
        // sharing both make one line. Other sizes count in the total only: 4 of "0SM", 6 of "LXL"
        // and 2 of another give 4, 6 and 12.
        q.open();
        for (; !q.eof(); q.next()) {
            TDatiExport d = nota;
            d.NumeroCollo = q.field(1)->isNull() ? 0 : q.field(1)->asInt64();
            d.Udm = testo(q, 2);
            d.CodiceArticolo = testo(q, 3);
            d.Colore = testo(q, 4);
            // An empty carton has no entry; the subscript adds one with 0, so its net weight field
            // stays empty and its gross weight is the carton type's alone.
            d.PesoNetto = netto[q.field(0)->asInt64()];
            d.PesoLordo = numero(q, 5) + d.PesoNetto;
            // The type's measures are in cm: 60 becomes 600 mm.
            d.Lunghezza = numero(q, 6) * 10;
            d.Larghezza = numero(q, 7) * 10;
            d.Altezza = numero(q, 8) * 10;
            // Each measure goes from mm to metres: 600 x 400 x 300 gives 0.6 * 0.4 * 0.3 = 0.072.
            // One missing measure makes the volume 0 and its field empty.
            d.Volume = d.Lunghezza / 1000 * d.Larghezza / 1000 * d.Altezza / 1000;
            d.Pos1 = pezzi(q, 9);
            d.Pos2 = pezzi(q, 10);
            d.QuantitaTotale = pezzi(q, 11);
            righe.push_back(d);
        }
        q.close();
    } catch (...) {
        // The transaction is ended before the error goes on to the caller, and the lines read so
        // far are dropped.
        tr.forceEnd();
        throw;
    }
    tr.rollback();
    return righe;
}

void ExportCSVPackingListVyk(plat::Database& db, qint64 id, const QString& tipo, const QString& file)
{
    // Checked before anything else, so an unknown type throws without a read and without touching
    // an existing file.
    const int t = TipoExportPackingListVyk(tipo);
    std::vector<qint64> note;
    QString linea;
    {
        // The block ends this transaction before the loader below starts its own for each note.
        plat::Transaction tr(&db);
        tr.start();
        try {
            linea = lineaNota(db, tr, id);
            if (t == 2) {
                plat::Query q(&db, &tr);
                ImpostaIstruzione(q, QStringLiteral("SELECT ID FROM DDT WHERE LINEA = :LINEA ORDER BY ID"),
                                  {{QStringLiteral("LINEA"), linea}});
                q.open();
                for (; !q.eof(); q.next()) note.push_back(q.field(0)->asInt64());
            } else {
                note.push_back(id);
            }
        } catch (...) {
            tr.forceEnd();
            throw;
        }
        tr.rollback();
    }
    TFileCSVWrite f;
    f.NomeFile = file;
    f.Windows1252 = true;
    f.SostitutoSeparatore = QStringLiteral(" ");
    // The file is opened only once the ids are known, so a failure while reading them leaves an
    // existing file as it was.
    f.Apri(true);
    scriviRiga(f, IntestazionePackingListVyk());
    for (qint64 n : note)
        for (const TDatiExport& d : DatiExportPackingListVyk(db, n, linea)) scriviRiga(f, CampiPackingListVyk(d));
    f.Chiudi();
}

} // namespace warf
