#include "production/data/SchemaProduzione.h"

#include "framework/db/LogManutenzione.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QSet>
#include <algorithm>

namespace warf {

namespace {

// A stored launch code the INTEGER column takes as it is.
const QString kNumero = QStringLiteral("TRIM(CAST(%1 AS VARCHAR(40))) SIMILAR TO '[0-9]{1,9}'");

struct Lettore {
    plat::Database& db;
    plat::Transaction& tr;
    std::vector<QVariantList> righe(const QString& sql, const ParametriSql& p = {}) { return LeggiRighe(db, tr, sql, p); }
    QVariant valore(const QString& sql, const ParametriSql& p = {})
    {
        const auto r = righe(sql, p);
        return r.empty() ? QVariant() : r.front().value(0);
    }
    void esegui(const QString& sql, const ParametriSql& p = {})
    {
        plat::Statement st(&db, &tr);
        ImpostaIstruzione(st, sql, p);
        st.execQuery();
        st.close();
    }
    bool colonna(const char* tabella, const char* nome)
    {
        return valore(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND "
                                     "RDB$FIELD_NAME = :C"),
                      {{QStringLiteral("T"), QString::fromLatin1(tabella)}, {QStringLiteral("C"), QString::fromLatin1(nome)}})
            .isValid();
    }
};

// The launch tables of an archive made before launch codes were numbers:
// codes that are not whole numbers get one from the generator everywhere a
// launch is named (details, movements, serial register); products without
// a row number, and materials or processings without an id, get one; the
// generators are brought above what is stored. All in one transaction with
// its maintenance-log lines.
QStringList AllineaLanciEsistenti(plat::Database& db)
{
    QStringList lines;
    // What needs doing, read first: an archive in order is left untouched.
    const auto daFare = [&](Lettore& l) {
        const bool stoprod = l.colonna("STOPRODUZ", "CODICE");
        if (!stoprod) return false;
        QStringList prove{QStringLiteral("SELECT FIRST 1 1 FROM STOPRODUZ WHERE NOT ") + kNumero.arg(QStringLiteral("CODICE"))};
        for (const char* t : {"RSTOPRODUZ", "STOPRODUZMATER", "STOPRODUZLAV"})
            if (l.colonna(t, "CODICEPRODUZ"))
                prove << QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE CODICEPRODUZ IS NOT NULL AND NOT ").arg(QLatin1String(t)) +
                             kNumero.arg(QStringLiteral("CODICEPRODUZ"));
        if (l.colonna("RSTOPRODUZ", "NRIGA"))
            prove << QStringLiteral("SELECT FIRST 1 1 FROM RSTOPRODUZ WHERE NRIGA IS NULL OR CODICEPRODUZ IS NULL");
        for (const char* t : {"STOPRODUZMATER", "STOPRODUZLAV"})
            if (l.colonna(t, "ID"))
                prove << QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE ID IS NULL").arg(QLatin1String(t));
        for (const QString& p : prove)
            if (l.valore(p).isValid()) return true;
        return false;
    };
    {
        TransazioneLettura lettura(&db);
        Lettore l{db, *lettura.get()};
        if (!daFare(l)) return lines;
    }

    Schema generatori;
    for (const char* g : {"CODICESTOPRODUZCOUNTER", "IDSTOPRODUZMATERCOUNTER", "IDSTOPRODUZLAVCOUNTER"})
        generatori.generator(QString::fromLatin1(g));
    applySchema(db, generatori);
    PreparaLogManutenzione(db);

    plat::Transaction tr(&db);
    tr.start();
    FineTransazione fine(tr);
    Lettore l{db, tr};
    const auto log = [&](const QString& oggetto, const QString& riga) {
        ScriviLogManutenzione(db, tr, oggetto, riga);
        lines << riga;
    };
    // A generator brought to at least `minimo`; its next value.
    const auto prossimo = [&](const QString& generatore, qint64 minimo) {
        const qint64 ora = l.valore(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generatore)).toLongLong();
        if (ora < minimo) l.valore(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generatore).arg(minimo - ora));
    };

    const QStringList dettagli = [&] {
        QStringList t;
        for (const char* n : {"RSTOPRODUZ", "STOPRODUZMATER", "STOPRODUZLAV"})
            if (l.colonna(n, "CODICEPRODUZ")) t << QString::fromLatin1(n);
        return t;
    }();

    // The highest numeric code anywhere, so that no new code meets a stored one.
    qint64 massimo = l.valore(QStringLiteral("SELECT MAX(CAST(TRIM(CODICE) AS INTEGER)) FROM STOPRODUZ WHERE ") +
                              kNumero.arg(QStringLiteral("CODICE")))
                         .toLongLong();
    for (const QString& t : dettagli)
        massimo = std::max(massimo, l.valore(QStringLiteral("SELECT MAX(CAST(TRIM(CODICEPRODUZ) AS INTEGER)) FROM %1 WHERE ")
                                                 .arg(t) +
                                             kNumero.arg(QStringLiteral("CODICEPRODUZ")))
                                        .toLongLong());
    prossimo(QStringLiteral("CODICESTOPRODUZCOUNTER"), massimo);

    // Product rows that name no launch are kept under a launch of their own.
    if (l.colonna("RSTOPRODUZ", "CODICEPRODUZ") &&
        l.valore(QStringLiteral("SELECT FIRST 1 1 FROM RSTOPRODUZ WHERE CODICEPRODUZ IS NULL")).isValid()) {
        const qint64 nuovo = l.valore(QStringLiteral("SELECT GEN_ID(CODICESTOPRODUZCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        l.esegui(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, TITOLO) VALUES (:C, 'Prodotti senza lancio')"),
                 {{QStringLiteral("C"), QString::number(nuovo)}});
        l.esegui(QStringLiteral("UPDATE RSTOPRODUZ SET CODICEPRODUZ = :C WHERE CODICEPRODUZ IS NULL"),
                 {{QStringLiteral("C"), QString::number(nuovo)}});
        log(QStringLiteral("RSTOPRODUZ"),
            QStringLiteral("Prodotti senza codice di lancio raccolti nel lancio %1 \"Prodotti senza lancio\"").arg(nuovo));
    }

    // Each code that is not a whole number, wherever it appears, gets one
    // new number: a launch and its details stay together.
    QStringList vecchi;
    {
        QStringList parti{QStringLiteral("SELECT TRIM(CODICE) FROM STOPRODUZ WHERE NOT ") + kNumero.arg(QStringLiteral("CODICE"))};
        for (const QString& t : dettagli)
            parti << QStringLiteral("SELECT TRIM(CODICEPRODUZ) FROM %1 WHERE CODICEPRODUZ IS NOT NULL AND NOT ").arg(t) +
                         kNumero.arg(QStringLiteral("CODICEPRODUZ"));
        for (const QVariantList& r : l.righe(QStringLiteral("SELECT DISTINCT C FROM (") + parti.join(QStringLiteral(" UNION ")) +
                                             QStringLiteral(") X (C) ORDER BY 1")))
            vecchi << r.value(0).toString();
    }
    const bool movimenti = l.colonna("MOVMAG", "INFO1");
    const bool creazione = l.colonna("ANASERMAG", "RIFLCREAZIONE"), scarico = l.colonna("ANASERMAG", "RIFLSCARICAMENTO");
    for (const QString& vecchio : vecchi) {
        const QString nuovo =
            QString::number(l.valore(QStringLiteral("SELECT GEN_ID(CODICESTOPRODUZCOUNTER, 1) FROM RDB$DATABASE")).toLongLong());
        const ParametriSql p{{QStringLiteral("N"), nuovo}, {QStringLiteral("V"), vecchio}};
        l.esegui(QStringLiteral("UPDATE STOPRODUZ SET CODICE = :N WHERE TRIM(CODICE) = :V"), p);
        for (const QString& t : dettagli)
            l.esegui(QStringLiteral("UPDATE %1 SET CODICEPRODUZ = :N WHERE TRIM(CODICEPRODUZ) = :V").arg(t), p);
        if (movimenti)
            l.esegui(QStringLiteral("UPDATE MOVMAG SET INFO1 = 'RIFL' || :N WHERE INFO1 = 'RIFL' || :V"), p);
        // (Compared as texts: the register may hold the codes as numbers already.)
        if (creazione)
            l.esegui(QStringLiteral("UPDATE ANASERMAG SET RIFLCREAZIONE = :N WHERE TRIM(CAST(RIFLCREAZIONE AS VARCHAR(40))) = :V"), p);
        if (scarico)
            l.esegui(QStringLiteral("UPDATE ANASERMAG SET RIFLSCARICAMENTO = :N WHERE TRIM(CAST(RIFLSCARICAMENTO AS VARCHAR(40))) = "
                                    ":V"),
                     p);
        log(QStringLiteral("STOPRODUZ"),
            QStringLiteral("Lancio \"%1\" rinumerato %2: il codice di un lancio è un numero").arg(vecchio, nuovo));
    }

    // Product rows without a number, or repeating one, take the next
    // numbers of their launch.
    if (l.colonna("RSTOPRODUZ", "NRIGA")) {
        int numerate = 0;
        QString lancio;
        qint64 ultima = 0;
        QSet<qint64> visti;
        for (const QVariantList& r :
             l.righe(QStringLiteral("SELECT TRIM(CAST(CODICEPRODUZ AS VARCHAR(40))), NRIGA FROM RSTOPRODUZ "
                                    "ORDER BY 1, NRIGA NULLS LAST"))) {
            if (r.value(0).toString() != lancio) {
                lancio = r.value(0).toString();
                ultima = 0;
                visti.clear();
            }
            const bool manca = !r.value(1).isValid();
            if (!manca && !visti.contains(r.value(1).toLongLong())) {
                visti.insert(r.value(1).toLongLong());
                ultima = std::max(ultima, r.value(1).toLongLong());
                continue;
            }
            // One of the rows alike (the engine tells them apart, we need not).
            ++ultima;
            l.esegui(QStringLiteral("UPDATE RSTOPRODUZ SET NRIGA = :N WHERE TRIM(CAST(CODICEPRODUZ AS VARCHAR(40))) = :C AND ") +
                         (manca ? QStringLiteral("NRIGA IS NULL") : QStringLiteral("NRIGA = :R")) + QStringLiteral(" ROWS 1"),
                     manca ? ParametriSql{{QStringLiteral("N"), ultima}, {QStringLiteral("C"), lancio}}
                           : ParametriSql{{QStringLiteral("N"), ultima}, {QStringLiteral("C"), lancio},
                                          {QStringLiteral("R"), r.value(1)}});
            visti.insert(ultima);
            ++numerate;
        }
        if (numerate > 0)
            log(QStringLiteral("RSTOPRODUZ"),
                QStringLiteral("Righe di prodotto numerate nel loro lancio: %1").arg(numerate));
    }

    for (const auto& [tabella, generatore] :
         {std::pair{"STOPRODUZMATER", "IDSTOPRODUZMATERCOUNTER"}, std::pair{"STOPRODUZLAV", "IDSTOPRODUZLAVCOUNTER"}}) {
        if (!l.colonna(tabella, "ID")) continue;
        const QString t = QString::fromLatin1(tabella), g = QString::fromLatin1(generatore);
        prossimo(g, l.valore(QStringLiteral("SELECT MAX(ID) FROM %1").arg(t)).toLongLong());
        // Repeated ids keep the first row; the others are numbered anew
        // with the rows that have none.
        int numerate = 0;
        QSet<qint64> visti;
        for (const QVariantList& r : l.righe(QStringLiteral("SELECT ID FROM %1 ORDER BY ID NULLS LAST").arg(t))) {
            if (r.value(0).isValid() && !visti.contains(r.value(0).toLongLong())) {
                visti.insert(r.value(0).toLongLong());
                continue;
            }
            l.esegui(QStringLiteral("UPDATE %1 SET ID = GEN_ID(%2, 1) WHERE ").arg(t, g) +
                         (r.value(0).isValid() ? QStringLiteral("ID = :I") : QStringLiteral("ID IS NULL")) +
                         QStringLiteral(" ROWS 1"),
                     r.value(0).isValid() ? ParametriSql{{QStringLiteral("I"), r.value(0)}} : ParametriSql{});
            ++numerate;
        }
        if (numerate > 0) log(t, QStringLiteral("Righe numerate dal generatore %1: %2").arg(g).arg(numerate));
    }
    tr.commit();
    return lines;
}

// A launch code: a whole number, and so every column that names a launch.
ColumnDecl CodiceLancio(const char* nome, bool notNull = false)
{
    ColumnDecl c = Colonna(nome, "INTEGER", notNull);
    c.widenExisting = true;
    return c;
}

} // namespace

void DichiaraMovimentiSeriali(Schema& s)
{
    s.addColumns(QStringLiteral("MOVSERMAG"),
                 {Colonna("CODICEMOVIMENTO", "INTEGER", true), Colonna("CODICESERIALE", "INTEGER"),
                  Colonna("CAUSALE", "VARCHAR(3)"), Colonna("DATA", "DATE"), Colonna("NOMEOPERAZIONE", "VARCHAR(60)"),
                  Colonna("CODICEPERSONA", "VARCHAR(20)"), Colonna("IMPORTO", "DECIMAL(15,4)"),
                  Colonna("CODMOVAGGREGATO", "INTEGER")});
    ChiavePrimaria(s, QStringLiteral("MOVSERMAG"), {QStringLiteral("CODICEMOVIMENTO")});
    s.addIndex(QStringLiteral("MOVSERMAG"), {QStringLiteral("MOVSERMAG_SERIALE"), {QStringLiteral("CODICESERIALE")}});
    s.addIndex(QStringLiteral("MOVSERMAG"), {QStringLiteral("MOVSERMAG_MOVIMENTO"), {QStringLiteral("CODMOVAGGREGATO")}});
    s.generator(QStringLiteral("CODICEMOVSERMAGCOUNTER"));
}

void DichiaraSchemaProduzione(Schema& s)
{
    DichiaraMovimentiSeriali(s);

    // Launch headers: the launch code, its date and title, the document it
    // was made from, its warehouse and whether it is launched.
    s.addColumns(QStringLiteral("STOPRODUZ"),
                 {CodiceLancio("CODICE", true), Colonna("DATA", "DATE"), Colonna("TITOLO", "VARCHAR(50)"),
                  Colonna("LINEADOC", "VARCHAR(10)"), Colonna("IDDOC", "INTEGER"), Colonna("DATADOC", "DATE"),
                  Colonna("NUMERODOC", "VARCHAR(12)"), Colonna("CODICE_FOR", "VARCHAR(10)"),
                  Colonna("CODICE_CLI", "VARCHAR(10)"), Colonna("OPERATORE", "INTEGER"), Colonna("TIPO", "VARCHAR(10)"),
                  Colonna("MAGAZZINO", "INTEGER"), Colonna("STATUS", "VARCHAR(1)"),
                  Colonna("SINCROSERIALICONCOMANDA", "SMALLINT")});
    ChiavePrimaria(s, QStringLiteral("STOPRODUZ"), {QStringLiteral("CODICE")});
    // An archive made when launch codes were texts is put in order before
    // any of the four tables changes type or takes its key.
    for (const char* t : {"STOPRODUZ", "RSTOPRODUZ", "STOPRODUZMATER", "STOPRODUZLAV"})
        s.prepareExisting(QString::fromLatin1(t), AllineaLanciEsistenti);
    s.generator(QStringLiteral("CODICESTOPRODUZCOUNTER"));
    // One value per launch group: the products of a document row with the
    // materials and processings consumed for them.
    s.generator(QStringLiteral("IDLANCIOPRODUZ"));

    // Finished products of a launch, numbered within it, with the document
    // row they came from and, while launched, their lot and serial.
    s.addColumns(QStringLiteral("RSTOPRODUZ"),
                 {CodiceLancio("CODICEPRODUZ", true), Colonna("NRIGA", "INTEGER", true), Colonna("ARTICOLO", "VARCHAR(30)"),
                  Colonna("ESTENSIONE", "VARCHAR(3)"), Colonna("QUANTITARICHIESTA", "DECIMAL(15,4)"),
                  Colonna("QUANTITAPRODOTTA", "DECIMAL(15,4)"), Colonna("UDM", "VARCHAR(4)"),
                  Colonna("IDLANCIOMATER", "INTEGER"), Colonna("NRIGADOC", "INTEGER"),
                  Colonna("VALORE_UNITARIO_DA_COMANDA", "DECIMAL(15,4)"), Colonna("LOTTO", "VARCHAR(25)"),
                  Colonna("SERIALE", "VARCHAR(30)")});
    ChiavePrimaria(s, QStringLiteral("RSTOPRODUZ"), {QStringLiteral("CODICEPRODUZ"), QStringLiteral("NRIGA")});
    s.addIndex(QStringLiteral("RSTOPRODUZ"), {QStringLiteral("RSTOPRODUZ_SERIALE"), {QStringLiteral("SERIALE")}});
    s.addIndex(QStringLiteral("RSTOPRODUZ"),
               {QStringLiteral("RSTOPRODUZ_LANCIO"), {QStringLiteral("CODICEPRODUZ"), QStringLiteral("IDLANCIOMATER")}});

    // Processings paid for in a launch group.
    s.addColumns(QStringLiteral("STOPRODUZLAV"),
                 {Colonna("ID", "INTEGER"), Colonna("IDLANCIO", "INTEGER"), Colonna("DATAORA", "TIMESTAMP"),
                  Colonna("OPERATORE", "INTEGER"), CodiceLancio("CODICEPRODUZ"),
                  Colonna("CODICELAV", "VARCHAR(30)"), Colonna("QUANTITA", "DECIMAL(15,4)"), Colonna("UDM", "VARCHAR(4)"),
                  Colonna("VALORE", "DECIMAL(15,4)")});
    s.addIndex(QStringLiteral("STOPRODUZLAV"),
               {QStringLiteral("STOPRODUZLAV_LANCIO"), {QStringLiteral("IDLANCIO"), QStringLiteral("CODICEPRODUZ")}});
    ChiavePrimaria(s, QStringLiteral("STOPRODUZLAV"), {QStringLiteral("ID")});
    s.generator(QStringLiteral("IDSTOPRODUZLAVCOUNTER"));

    // Materials consumed by a launch group, each with the serial of the unit
    // used; the group's first row carries its lot.
    s.addColumns(QStringLiteral("STOPRODUZMATER"),
                 {Colonna("ID", "INTEGER", true), Colonna("IDLANCIO", "INTEGER"), Colonna("DATAORA", "TIMESTAMP"),
                  Colonna("OPERATORE", "INTEGER"), Colonna("CLASSIFICAZIONE", "VARCHAR(10)"),
                  CodiceLancio("CODICEPRODUZ"), Colonna("CODICEMATER", "VARCHAR(30)"),
                  Colonna("QUANTITA", "DECIMAL(15,4)"), Colonna("UDM", "VARCHAR(4)"), Colonna("LOTTO", "VARCHAR(25)"),
                  Colonna("SERIALE", "VARCHAR(30)"), Colonna("PRODUZ_MULTI", "INTEGER"), Colonna("VALORE", "DECIMAL(15,4)")});
    s.addIndex(QStringLiteral("STOPRODUZMATER"),
               {QStringLiteral("STOPRODUZMATER_LANCIO"), {QStringLiteral("IDLANCIO"), QStringLiteral("CODICEPRODUZ")}});
    s.addIndex(QStringLiteral("STOPRODUZMATER"), {QStringLiteral("STOPRODUZMATER_SERIALE"), {QStringLiteral("SERIALE")}});
    ChiavePrimaria(s, QStringLiteral("STOPRODUZMATER"), {QStringLiteral("ID")});
    s.generator(QStringLiteral("IDSTOPRODUZMATERCOUNTER"));

    // The kit elaborations: their kind, when they were made and run, what
    // they created and moved, and whether the amount analysis corrects.
    s.addColumns(QStringLiteral("STOKIT"),
                 {Colonna("CODICE", "INTEGER", true), Colonna("DATA", "DATE"), Colonna("TIPO", "VARCHAR(30)"),
                  Colonna("STATUS", "VARCHAR(10)"), Colonna("TOTCOMPCREATI", "INTEGER"), Colonna("TOTKITCREATI", "INTEGER"),
                  Colonna("TOTCOMPMOVIMENTATI", "INTEGER"), Colonna("CORREGGIIMPORTI", "VARCHAR(1)")});
    ChiavePrimaria(s, QStringLiteral("STOKIT"), {QStringLiteral("CODICE")});
    s.generator(QStringLiteral("CODICESTOKITCOUNTER"));
    // Production barcodes of the work units of a customer order: what was
    // delivered of each is added as the order's rows are carried into notes.
    s.addColumns(QStringLiteral("BARCODEUNICILAV"),
                 {Colonna("BARCODE", "VARCHAR(30)"), Colonna("IDLAVORAZIONE", "INTEGER"), Colonna("ORDINE", "INTEGER"),
                  Colonna("CODICEARTICOLO", "VARCHAR(30)"), Colonna("ESTENSIONECODICEARTICOLO", "VARCHAR(3)"),
                  Colonna("CONSEGNATO", "DECIMAL(15,3)")});
    // A work step as the notes acquire it by its own barcode: the material
    // it works, the processing and how much of it is still to work.
    s.addColumns(QStringLiteral("BARCODEUNICILAV"),
                 {Colonna("BARCODELAVORAZIONE", "VARCHAR(30)"), Colonna("ARTICOLOPRECEDENTE", "VARCHAR(30)"),
                  Colonna("ESTARTPREC", "VARCHAR(3)"), Colonna("LAVORAZIONE", "VARCHAR(10)"),
                  Colonna("QUANTITA", "DECIMAL(15,3)"), Colonna("QUANTITALAVORATA", "DECIMAL(15,3)")});
    s.addIndex(QStringLiteral("BARCODEUNICILAV"),
               {QStringLiteral("BARCODEUNICILAV_ORDINE"), {QStringLiteral("ORDINE"), QStringLiteral("CODICEARTICOLO")}});
    DichiaraSchemaLavorazioni(s);
}

TableDecl TabellaLanci()
{
    TableDecl t;
    t.name = QStringLiteral("LANCI");
    t.columns = {Colonna("ID", "INTEGER", true),         Colonna("ORDINE", "INTEGER"),
                 Colonna("CODICEARTICOLO", "VARCHAR(30)"), Colonna("ESTENSIONECODICE", "VARCHAR(3)"),
                 Colonna("CODICELAVORAZIONE", "INTEGER"), Colonna("LAVORAZIONE", "VARCHAR(10)"),
                 Colonna("CENTRODICOSTO", "INTEGER"),     Colonna("QUANTITA", "DECIMAL(15,3)")};
    t.primaryKey = {QStringLiteral("ID")};
    t.primaryKeyName = QStringLiteral("PK_LANCI");
    return t;
}

QString TestoCreazioneLanci()
{
    const TableDecl t = TabellaLanci();
    QStringList c;
    for (const ColumnDecl& d : t.columns) c << d.name + QLatin1Char(' ') + d.type + (d.notNull ? QStringLiteral(" NOT NULL") : QString());
    return QStringLiteral("CREATE TABLE LANCI(") + c.join(QStringLiteral(", ")) +
           QStringLiteral(", CONSTRAINT PK_LANCI PRIMARY KEY (ID))");
}

void DichiaraSchemaLavorazioni(Schema& s)
{
    const TableDecl lanci = TabellaLanci();
    TableDecl& l = s.table(lanci.name);
    l.columns = lanci.columns;
    l.primaryKey = lanci.primaryKey;
    l.primaryKeyName = lanci.primaryKeyName;
    s.addIndex(QStringLiteral("LANCI"), {QStringLiteral("LANCI_ORDINE"), {QStringLiteral("ORDINE")}});
    s.generator(QStringLiteral("IDLANCICOUNTER"));

    // The rest of a work step: who made it and when, its state as the
    // time-recording procedures keep it, the barcodes of a terminal launch
    // step, the work unit, and what the notes brought in of it.
    s.addColumns(QStringLiteral("BARCODEUNICILAV"),
                 {Colonna("DATAORACREAZIONE", "TIMESTAMP"), Colonna("OPERATORECREAZIONE", "INTEGER"),
                  Colonna("CLIENTE", "VARCHAR(10)"), Colonna("DATACONSEGNA", "DATE"), Colonna("STATUS", "VARCHAR(20)"),
                  Colonna("TERMINALE", "SMALLINT"), Colonna("BARCODEORDINE", "VARCHAR(12)"),
                  Colonna("BARCODEARTICOLO", "VARCHAR(12)"), Colonna("IDUNITALAV", "INTEGER"),
                  Colonna("DATAORACHIUSURA", "TIMESTAMP"), Colonna("ULTIMOOPERATORE", "INTEGER"),
                  Colonna("AGGMAGPROD", "DECIMAL(15,3)"), Colonna("RIFDDT", "INTEGER"),
                  Colonna("QSOSPESARIENTRATA", "DECIMAL(15,3)"), Colonna("ESCLUDIDALISTACHIUSURE", "SMALLINT")});
    s.addIndex(QStringLiteral("BARCODEUNICILAV"), {QStringLiteral("BARCODEUNICILAV_IDLAV"), {QStringLiteral("IDLAVORAZIONE")}});
    s.addIndex(QStringLiteral("BARCODEUNICILAV"), {QStringLiteral("BARCODEUNICILAV_UNITA"), {QStringLiteral("IDUNITALAV")}});

    // The work units of customer orders: one per order row and component.
    s.addColumns(QStringLiteral("UNITALAV"),
                 {Colonna("CODICEUNITALAV", "INTEGER", true), Colonna("CODICEORDINE", "INTEGER"),
                  Colonna("RIGAORDINE", "INTEGER"), Colonna("ARTICOLO", "VARCHAR(30)"),
                  Colonna("COMPONENTE", "VARCHAR(30)"), Colonna("DATACONSEGNA", "DATE"),
                  Colonna("QUANTITARICHIESTA", "DECIMAL(15,3)"), Colonna("PRESENTECATENA", "SMALLINT"),
                  Colonna("STATUS", "VARCHAR(20)"), Colonna("CODICECOMPONENTECORRENTE", "VARCHAR(30)"),
                  Colonna("QUANTITACORRENTE", "DECIMAL(15,3)")});
    ChiavePrimaria(s, QStringLiteral("UNITALAV"), {QStringLiteral("CODICEUNITALAV")});
    s.addIndex(QStringLiteral("UNITALAV"), {QStringLiteral("UNITALAV_ORDINE"), {QStringLiteral("CODICEORDINE")}});
    s.generator(QStringLiteral("CODICEUNITALAVCOUNTER"));
    s.generator(QStringLiteral("BARCODELAVUNITACOUNTER"));

    // Cost centres, read by the launch.
    s.addColumns(QStringLiteral("CDCOSTO"), {Colonna("CODICE", "INTEGER", true), Colonna("DESCRIZIONE", "VARCHAR(30)")});
    ChiavePrimaria(s, QStringLiteral("CDCOSTO"), {QStringLiteral("CODICE")});

    // An operator may work for a supplier, or under a parent operator who does.
    s.addColumns(QStringLiteral("OPERATOR"),
                 {Colonna("CODICE", "INTEGER", true), Colonna("CODICEOPERATOREPADRE", "INTEGER"),
                  Colonna("FORNITORE_COLLEGATO", "VARCHAR(10)")});
    // The serial of a terminal launch step's article.
    s.generator(QStringLiteral("IDSERIALICOUNTER"));
}

} // namespace warf
