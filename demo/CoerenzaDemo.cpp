/*
 * Brings the demo archive into agreement with itself in two separate passes. The first works in
 * one transaction on the caller's connection: it clears empty extensions, adds the row-check
 * settings and, on request, gives serials to incoming note rows. The second opens the archive by
 * its folder through a context of its own, so it sees only what has been committed before, and
 * recomputes the progressives warehouse by warehouse. Database errors leave the first pass as
 * exceptions, while the second turns them into a text and a false result.
 */
#include "demo/CoerenzaDemo.h"

#include <QDate>
#include <QDateTime>
#include <map>
#include <utility>
#include <vector>

#include "demo/ScritturaDemo.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/PeriodoApertura.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warfdemo {

namespace {

// The columns that hold an article's extension and may hold NULL: by name,
// every table of the archive. The numbering extension of the lines is no
// article's.
QList<QPair<QString, QString>> colonneEstensione(Scrittura& w)
{
    // The catalogue is asked rather than a fixed list. System tables and views are left out, types
    // 14 and 37 are Firebird's CHAR and VARCHAR, and TRIM removes the blanks that pad catalogue
    // names.
    const QStringList righe = w.colonna(
        QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL AND "
                       "COALESCE(RF.RDB$NULL_FLAG, 0) = 0 AND F.RDB$FIELD_TYPE IN (14, 37) AND "
                       "(RF.RDB$FIELD_NAME LIKE '%ESTENSIONE%' OR RF.RDB$FIELD_NAME LIKE 'ESTCOD%' OR "
                       "RF.RDB$FIELD_NAME LIKE 'ESTESIONE%' OR RF.RDB$FIELD_NAME IN ('ESTARTPREC', 'ESTOMAGGIO')) AND "
                       "NOT (RF.RDB$RELATION_NAME = 'LINEE' AND RF.RDB$FIELD_NAME = 'ESTENSIONENUMERAZIONE') "
                       "ORDER BY 1"),
        {});
    QList<QPair<QString, QString>> r;
    // Each text is cut at its first dot: PROGMAG.ESTENSIONE gives the table PROGMAG and the column
    // ESTENSIONE.
    for (const QString& c : righe) r.append({c.section(QLatin1Char('.'), 0, 0), c.section(QLatin1Char('.'), 1)});
    return r;
}

void estensioniNulle(Scrittura& w)
{
    for (const auto& [tabella, colonna] : colonneEstensione(w)) {
        // Table and column names cannot be statement parameters, so they are checked before being
        // put into the SQL text.
        const QString t = warf::checkedIdentifier(tabella), c = warf::checkedIdentifier(colonna);
        // Firebird ignores trailing blanks when it compares texts, so an extension made only of
        // blanks becomes NULL too. A second run finds no row to change.
        w.esegui(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ''").arg(t, c), {});
    }
}

void controlliRighe(Scrittura& w)
{
    for (int n = 1; n <= 5; ++n) {
        const QString nome = QStringLiteral("ControlloTestoDoc%1").arg(n);
        // Only the name is tested: a setting that exists with another value, or for one user,
        // counts as present and is kept.
        if (w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME"), {{QStringLiteral("NOME"), nome}})) continue;
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, '1')"),
                 {{QStringLiteral("NOME"), nome}});
    }
}

// A serial of its own for every serial-managed row of the incoming notes
// that has none: "DC" + the note's number + "-" + the row. A loaded note's
// serial goes into the register as its row loaded it. A row whose product
// a production makes from its tagged materials waits for the launch to
// write its serial back.
void serialiNoteCarico(plat::Database& db, plat::Transaction& tr, Scrittura& w)
{
    struct Riga {
        qint64 id;
        int nriga;
        QString numero, linea, codice;
        QVariant estensione, data;
        bool caricata;
    };
    std::vector<Riga> righe;
    {
        // Read whole before writing.
        plat::Statement s(&db, &tr);
        // The extensions are compared through COALESCE because NULL never equals NULL in SQL;
        // without it, articles with no extension would drop out of the join. A row whose article
        // is not in the register gets no serial.
        s.setSql(QStringLiteral(
            "SELECT T.ID, R.NRIGA, T.NDOCUMENTO, T.LINEA, R.CODICEARTICOLO, R.ESTENSIONECODICE, T.DATADOCUMENTO, "
            "COALESCE(T.SCARICATO, 0) FROM RIGHEDDTCAR R JOIN DDTCAR T ON T.ID = R.CODICEDOCUMENTO JOIN ANAMAG A ON "
            "A.CODICE = R.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') WHERE "
            "A.TIPOARTICOLO = 'F' AND COALESCE(R.SERIALE, '') = '' AND COALESCE(R.NOTE, '') NOT CONTAINING '<ART:' "
            "ORDER BY T.ID, R.NRIGA"));
        for (s.execQuery(); !s.eof(); s.next()) {
            Riga g;
            g.id = s.field(0).asInt64();
            g.nriga = s.field(1).asInteger();
            g.numero = s.field(2).asString().trimmed();
            g.linea = s.field(3).asString().trimmed();
            g.codice = s.field(4).asString().trimmed();
            // A NULL extension leaves the QVariant invalid instead of holding an empty text, in
            // keeping with the rule that estensioniNulle enforces.
            if (!s.field(5).isNull()) g.estensione = s.field(5).asString().trimmed();
            if (!s.field(6).isNull()) g.data = s.field(6).v;
            g.caricata = s.field(7).asInt64() == 1;
            righe.push_back(g);
        }
        s.close();
    }
    for (const Riga& g : righe) {
        // Row 3 of note 12 gets DC12-3.
        const QString seriale = QStringLiteral("DC%1-%2").arg(g.numero).arg(g.nriga);
        w.esegui(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = :S WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"),
                 {{QStringLiteral("S"), seriale}, {QStringLiteral("ID"), g.id}, {QStringLiteral("N"), g.nriga}});
        // The row of a note not yet loaded keeps its serial on the note alone. A serial the
        // register already knows is not inserted a second time.
        if (!g.caricata ||
            w.riga(QStringLiteral("SELECT 1 FROM ANASERMAG WHERE CODICEBARCODE = :S"), {{QStringLiteral("S"), seriale}}))
            continue;
        w.inserisci("ANASERMAG", {{QStringLiteral("CODICEBARCODE"), seriale},
                                  {QStringLiteral("CODICESERIALE"), w.generatore("CODICEANASERMAGCOUNTER")},
                                  {QStringLiteral("CODICEARTICOLO"), g.codice},
                                  {QStringLiteral("ESTENSIONECODICE"), g.estensione},
                                  {QStringLiteral("DATACREAZIONE"), g.data},
                                  {QStringLiteral("STATUS"), 0},
                                  {QStringLiteral("PRESENTE"), 1},
                                  {QStringLiteral("RIFLINEADOCINGRESSO"), g.linea},
                                  {QStringLiteral("RIFIDDOCINGRESSO"), g.id},
                                  {QStringLiteral("RIFNRIGADOCINGRESSO"), g.nriga}});
    }
}

} // namespace

void RendiCoerenteDemo(plat::Database& ditta, bool noteDellaDemo)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // This comes before the serials because the serial register copies the extension from the note
    // row, which by then is NULL rather than empty wherever the column allows it.
    estensioniNulle(w);
    controlliRighe(w);
    if (noteDellaDemo) serialiNoteCarico(ditta, tr, w);
    tr.commit();
}

bool RicalcolaProgressiviDemo(const QString& cartellaDitta, QString& errore)
{
    warf::TTabXForm ctx(nullptr, 0);
    QString cartella = cartellaDitta;
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    if (!ctx.ConnettiDatabase0(cartella + QStringLiteral("archivio.fdb"))) {
        errore = QStringLiteral("Impossibile aprire l'archivio %1archivio.fdb per il ricalcolo dei progressivi").arg(cartella);
        return false;
    }
    try {
        // The engine brings its own transaction and the reads below share it through a reference,
        // so tr is valid only while motore lives.
        auto motore = warf::TRicalcoloProgMag::CreateConTransazionePropria(nullptr, &ctx);
        plat::Database& db = ctx.IBDatabase1;
        plat::Transaction& tr = *motore->Transazione();
        // Every (warehouse, opening) that has rows, each over its opening's period.
        std::vector<std::pair<int, int>> coppie;
        {
            plat::Statement s(&db, &tr);
            s.setSql(QStringLiteral("SELECT DISTINCT MAGAZZINO, IDAPERTURA FROM PROGMAG ORDER BY MAGAZZINO, IDAPERTURA"));
            for (s.execQuery(); !s.eof(); s.next()) coppie.emplace_back(s.field(0).asInteger(), s.field(1).asInteger());
            s.close();
        }
        // The openings are read once for each warehouse: the pairs (1, 0), (1, 3) and (2, 1) cause
        // two reads, not three.
        std::map<int, std::vector<warf::AperturaMagazzino>> aperture;
        for (const auto& [magazzino, id] : coppie) {
            auto it = aperture.find(magazzino);
            if (it == aperture.end()) it = aperture.emplace(magazzino, warf::LeggiAperture(db, tr, magazzino)).first;
            const warf::PeriodoApertura p = warf::PeriodoDellApertura(it->second, id, QDate::currentDate());
            // The two lists run in parallel: the same index in both belongs to one PROGMAG row,
            // with an empty text standing for a NULL extension. They are filled completely before
            // the engine starts rewriting the progressives.
            QStringList codici, estensioni;
            {
                plat::Statement s(&db, &tr);
                s.setSql(QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, '') FROM PROGMAG WHERE MAGAZZINO = :MAG AND "
                                        "IDAPERTURA = :IDAP ORDER BY CODICE, ESTENSIONE"));
                s.setParam(QStringLiteral("MAG"), magazzino);
                s.setParam(QStringLiteral("IDAP"), id);
                for (s.execQuery(); !s.eof(); s.next()) {
                    codici << s.field(0).asString();
                    estensioni << s.field(1).asString();
                }
                s.close();
            }
            // One engine serves all the pairs, so the period must be set again before each
            // calculation. Opening 0, or a period without a valid start, passes an invalid
            // QDateTime as the start. The end is passed as midnight at the beginning of its day:
            // 31/12/2024 becomes 31/12/2024 00:00.
            motore->ImpostaPeriodo(magazzino, id,
                                   id != 0 && p.inizio.isValid() ? QDateTime(p.inizio, QTime(0, 0)) : QDateTime(),
                                   QDateTime(p.fine, QTime(0, 0)));
            motore->CalcolaEMemorizzaArticoli(codici, estensioni, warf::TRicalcoloProgMag::Percorso::PerArticolo);
        }
        // The commit stands after the loop, so an exception on any pair skips it for the pairs
        // already calculated as well.
        tr.commit();
    } catch (const std::exception& e) {
        errore = QStringLiteral("Errore nel ricalcolo dei progressivi: ") + warf::ricalcolo::TestoErrore(e);
        return false;
    }
    return true;
}

} // namespace warfdemo
