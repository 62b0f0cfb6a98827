#include "demo/RiordinoDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "reorder/data/SchemaRiordino.h"

namespace warfdemo {

void CaricaRiordinoDemo(plat::Database& ditta)
{
    {
        warf::Schema s;
        warf::DichiaraSchemaRiordino(s);
        warf::applySchema(ditta, s);
    }
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // A company setting in its column (TESTO or MEMO), unless it is there.
    auto impostazione = [&w](const char* nome, const char* colonna, const char* valore) {
        if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :N AND UTENTE IS NULL"),
                    {{QStringLiteral("N"), QString::fromLatin1(nome)}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, %1) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :N, :V)")
                         .arg(QString::fromLatin1(colonna)),
                     {{QStringLiteral("N"), QString::fromLatin1(nome)}, {QStringLiteral("V"), QString::fromLatin1(valore)}});
    };
    // The series and type of the supplier orders made from the proposals,
    // purchases of the last year as a price source, and the carriage.
    impostazione("LineaRiordOrdF", "TESTO", "ORDF1");
    impostazione("TipoDocRiordOrdF", "TESTO", "OFO");
    impostazione("AggancioOrdFValiditaData", "TESTO", "365");
    impostazione("PortoRiordOrdF", "TESTO", "Franco");
    if (w.riga(QStringLiteral("SELECT 1 FROM INTRIO"), {})) {
        tr.commit();
        return;
    }
    impostazione("CauOrdRiordino", "MEMO", "OC");
    impostazione("CauMagRiordino", "MEMO", "SV");
    struct Inchiesta {
        const char* titolo;
        const char* fornitore;
        int monitoraggio, autonomia;
    } inchieste[] = {{"Tutti gli articoli", nullptr, 2, 2},
                     {"Riordino trimestrale", nullptr, 3, 3},
                     {"Tessiture Alpine", "F0001", 2, 2}};
    for (const Inchiesta& i : inchieste)
        w.inserisci("INTRIO", {{QStringLiteral("CODICE"), w.generatore("CODICEINTRIOCOUNTER")},
                               {QStringLiteral("TITOLO"), QString::fromUtf8(i.titolo)},
                               {QStringLiteral("FORNITOREPRINCIPALE"), i.fornitore ? QVariant(i.fornitore) : QVariant()},
                               {QStringLiteral("MESIMONITORAGGIOQVENDUTA"), i.monitoraggio},
                               {QStringLiteral("MESIAUTONOMIACONRIORDINO"), i.autonomia},
                               {QStringLiteral("LIVELLO"), 0}});
    // Customer orders of the last months for the articles the demo sells
    // most, so that a calculation finds rising and falling trends.
    const QDate oggi = QDate::currentDate();
    struct Ordine {
        const char* articolo;
        int mesiFa;
        double quantita;
    } ordini[] = {{"MAGL001", 1, 18}, {"MAGL001", 4, 6}, {"MAGL001", 8, 6}, {"MAGL002", 1, 2},
                  {"MAGL002", 6, 12}, {"CINT001", 2, 5}, {"CINT001", 10, 7}, {"MAGL001V", 5, 9},
                  {"MAGL001V", 11, 4}};
    // The old code of the round-neck sweater, replaced by it: its orders
    // count for the new code.
    if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'MAGL001'"), {}) &&
        !w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'MAGL001V'"), {})) {
        const qint64 id = w.generatore("IDANAMAGCOUNTER");
        w.inserisci("ANAMAG", {{QStringLiteral("ID"), id},
                               {QStringLiteral("CODICE"), QStringLiteral("MAGL001V")},
                               {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Maglia girocollo lana (vecchio codice)")},
                               {QStringLiteral("FORNITORE"), QStringLiteral("F0001")},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                               {QStringLiteral("STATUS"), 3},
                               {QStringLiteral("CODICESOSTITUENTE"), QStringLiteral("MAGL001")}});
        w.inserisci("ANAMAG2", {{QStringLiteral("ID"), id}, {QStringLiteral("CODICE"), QStringLiteral("MAGL001V")}});
    }
    for (const Ordine& o : ordini) {
        if (!w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = :C"), {{QStringLiteral("C"), QString::fromLatin1(o.articolo)}}))
            continue;
        const QDate data = oggi.addMonths(-o.mesiFa).addDays(3);
        w.inserisci("MOVORD", {{QStringLiteral("ID"), w.generatore("IDMOVORDCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 1},
                               {QStringLiteral("CAUSALE"), QStringLiteral("OC")},
                               {QStringLiteral("DATA"), data},
                               {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(o.articolo)},
                               {QStringLiteral("QUANTITAORDINATA"), o.quantita},
                               {QStringLiteral("QUANTITAEVASA"), o.quantita},
                               {QStringLiteral("QUANTITAANNULLATA"), 0}});
    }
    tr.commit();
}

} // namespace warfdemo
