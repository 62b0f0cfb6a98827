#include "documents/core/data/SchemaDocumenti.h"

#include <QSet>

#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/db/Semafori.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

struct C {
    const char* nome;
    const char* tipo;
};

std::vector<ColumnDecl> colonne(std::initializer_list<C> l)
{
    std::vector<ColumnDecl> out;
    for (const C& c : l) out.push_back(ColumnDecl{QString::fromLatin1(c.nome), QString::fromLatin1(c.tipo), false, QString()});
    return out;
}

ColumnDecl chiave(const char* nome, const char* tipo)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), true, QString()};
}

void tabella(Schema& s, const QString& nome, std::vector<ColumnDecl> c, const QStringList& pk)
{
    s.addColumns(nome, c);
    TableDecl& t = s.table(nome);
    if (!pk.isEmpty() && t.primaryKey.isEmpty()) {
        t.primaryKey = pk;
        t.primaryKeyName = nome + QStringLiteral("_CHIAVEPRIMARIA");
    }
}

// A column that existing archives hold narrower and that is brought to
// its declared type.
ColumnDecl allargata(const char* nome, const char* tipo)
{
    ColumnDecl c{QString::fromLatin1(nome), QString::fromLatin1(tipo)};
    c.widenExisting = true;
    return c;
}

// Two characters, cut as the engine's LPAD cuts.
QString dueCifre(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0'), true); }

const char* const kLineaAnno = "LPAD(CHAR_LENGTH(TRIM(TRAILING FROM LINEA)), 2, '0') || TRIM(TRAILING FROM LINEA) || "
                               "LPAD(EXTRACT(YEAR FROM DATADOCUMENTO), 4, '0')";

} // namespace

QString EspressioneNumeroAnno() { return QLatin1String(kLineaAnno) + QStringLiteral(" || NDOCUMENTO"); }

QString EspressioneCifreAnno()
{
    return QLatin1String(kLineaAnno) +
           QStringLiteral(" || LPAD(CHAR_LENGTH(SUBSTRING(NDOCUMENTO SIMILAR '#\"[0-9]*#\"%' ESCAPE '#')), 2, '0') || "
                          "NDOCUMENTO");
}

QString PrefissoNumeroAnno(const QString& linea, int anno)
{
    // A line compares without its trailing blanks, as LINEA = :LINEA does.
    QString l = linea;
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    return dueCifre(int(l.toUcs4().size())) + l + QString::number(anno).rightJustified(4, QLatin1Char('0'), true);
}

QString CifreNumeroAnno(int cifre) { return dueCifre(cifre); }

const std::vector<TestataDocumento>& TestateDocumenti()
{
    static const std::vector<TestataDocumento> t = {
        {"DDT", "IDDDTCOUNTER", true, false, true, true, true, false, true},
        {"DDTCAR", "IDDDTCARCOUNTER", true, false, true, true, false, true, true},
        {"FATTURE", "IDFATTURECOUNTER", false, true, false, false, true, false, false},
        {"FATTURECAR", "IDFATTURECARCOUNTER", false, true, false, false, false, true, false},
        {"ORDF", "IDORDFCOUNTER", true, false, false, true, false, false, false},
        {"ORDC", "IDORDCCOUNTER", true, false, false, true, false, false, false},
        {"CORRISP", "IDCORRISPCOUNTER", true, false, true, false, true, false, false},
    };
    return t;
}

const TestataDocumento* TestataDi(const QString& tabella)
{
    for (const TestataDocumento& t : TestateDocumenti())
        if (tabella.compare(QLatin1String(t.tabella), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

void DichiaraSchemaDocumenti(Schema& s)
{
    {
        std::vector<ColumnDecl> c{chiave("NOME", "VARCHAR(10)")};
        for (const ColumnDecl& x : colonne({
                 {"TIPO", "VARCHAR(5)"},
                 {"NCIFRENUMDOC", "INTEGER"},
                 {"INCREMENTONUMDOCDATAPIUREC", "INTEGER"},
                 {"ESTENSIONENUMERAZIONE", "VARCHAR(12)"},
                 {"ABILITANUMERATORE", "VARCHAR(1)"},
                 {"NOMENUMERATORE", "VARCHAR(31)"},
                 {"TIPODOCDEF", "VARCHAR(10)"},
                 {"MAGAZZINOCOLLEGATO", "INTEGER"},
                 {"IMMAGINE", "VARCHAR(255)"},
                 {"TIPOORDINE", "INTEGER"},
                 {"CONV_ORDC_TO_FT", "INTEGER"},
                 {"ACQORDINIORDER", "INTEGER"},
                 {"MOVSUSTAMPA", "VARCHAR(1)"},
                 {"MOVSUVISUALIZZA", "VARCHAR(1)"},
                 {"MOVSUUSCITATESTO", "VARCHAR(1)"},
                 {"UDM2OBBLIGATORIA", "VARCHAR(1)"},
                 {"SEGNALAZIONENEGATIVI", "VARCHAR(1)"},
                 {"DISABILITAPULSANTESCAD", "INTEGER"},
                 {"DISABILITARIPNOTECAMBIOLINEA", "VARCHAR(1)"},
                 {"ABILITAPRODUZIONI", "INTEGER"},
                 // "A": the processings of a note are those of its issuer or addressee.
                 {"SOGGETTOLAV", "VARCHAR(1)"},
                 {"LINEA_FT_CONV", "VARCHAR(10)"},
                 {"TIPODOC_FT_CONV", "VARCHAR(10)"},
                 {"TIPOPERSONAEMITTENTE", "VARCHAR(1)"},
                 {"TIPOPERSONADESTINATARIO", "VARCHAR(1)"},
                 {"REPORT1", "VARCHAR(255)"},
                 {"REPORT2", "VARCHAR(255)"},
                 {"REPORT3", "VARCHAR(255)"},
             }))
            c.push_back(x);
        tabella(s, QStringLiteral("LINEE"), c, {QStringLiteral("NOME")});
        // What the document processing reads of a line: the reference row
        // of an order carried into a note or invoice (template with
        // NUMERODOC and DATADOC), the copy of the order note's "***Rif" line,
        // the notes not carried from orders into notes, the line a line's
        // documents flow into, the reference of a note inside an invoice.
        s.addColumns(QStringLiteral("LINEE"), colonne({{"RIFINDOCDEST", "VARCHAR(100)"},
                                                       {"ABILITARIFVSORDINE", "VARCHAR(1)"},
                                                       {"DISABILITARIPNOTEDAORDADDT", "VARCHAR(1)"},
                                                       {"LINEADESTINAZIONE", "VARCHAR(10)"},
                                                       {"RIFINFATT", "VARCHAR(100)"}}));
        tabella(s, QStringLiteral("LINEEUTENTIESCLUSI"), colonne({{"LINEA", "VARCHAR(10)"}, {"CODICEUTENTE", "VARCHAR(10)"}}), {});
        // Whether a preview marks a note of the line printed (0 or 1: yes).
        s.addColumns(QStringLiteral("LINEE"), colonne({{"DISABILITASTSUVIS", "INTEGER"}}));
        // The text every electronic invoice of the line ends with, and the
        // VAT code of its article-15 lines.
        s.addColumns(QStringLiteral("LINEE"), colonne({{"TESTOINTEGRATIVOFE", "VARCHAR(2000)"}, {"CODICEIVAART15", "INTEGER"}}));
        // The invoice document types an invoice line proposes to the notes
        // invoiced into it, and the rules that choose a note's type by its
        // own type, prevailing VAT code and payment kind (kept elsewhere,
        // read here).
        s.addColumns(QStringLiteral("LINEE"), colonne({{"TIPODOCDEFELAB", "VARCHAR(10)"}, {"TIPODOCDEFELAB2", "VARCHAR(10)"}}));
        tabella(s, QStringLiteral("GENTIPODOCFATT"),
                colonne({{"TIPODOCDDT", "VARCHAR(10)"},
                         {"CODICEIVAPREMINENTE", "INTEGER"},
                         {"TIPOPAGAMENTO", "VARCHAR(10)"},
                         {"TIPODOCFATT", "VARCHAR(10)"}}),
                {});
        // The code and description a customer's composite article prints
        // under ("1" in APPLICASOLOCONSCONTI: only on discounted rows).
        s.addColumns(QStringLiteral("TRANSCAD"), colonne({{"CODICECLIENTE", "VARCHAR(10)"},
                                                          {"CODICEARTICOLO", "VARCHAR(30)"},
                                                          {"ESTENSIONECODICE", "VARCHAR(3)"},
                                                          {"CODICEARTICOLOALT", "VARCHAR(30)"},
                                                          {"DESCRIZIONEALT", "VARCHAR(50)"},
                                                          {"APPLICASOLOCONSCONTI", "VARCHAR(1)"}}));
    }

    // The Enter-key sequence of the row editors, per document kind: the
    // field left, the field that takes the focus, and the "1" flags of what
    // leaving it does (decode the article, append a row, run the check).
    tabella(s, QStringLiteral("SEQINVIO"),
            colonne({{"TIPOLINEA", "VARCHAR(10)"},
                     {"CAMPOORIGINE", "VARCHAR(31)"},
                     {"CAMPODESTINAZIONE", "VARCHAR(31)"},
                     {"DECODIFICAARTICOLO", "VARCHAR(5)"},
                     {"NUOVORECORD", "VARCHAR(5)"},
                     {"ABILITAECC", "VARCHAR(5)"}}),
            {});
    s.addIndex(QStringLiteral("SEQINVIO"), {QStringLiteral("SEQINVIO_TIPOLINEA"), {QStringLiteral("TIPOLINEA")}});

    {
        std::vector<ColumnDecl> c{chiave("TIPODOCUMENTO", "VARCHAR(10)")};
        for (const ColumnDecl& x : colonne({
                 {"LINEA", "VARCHAR(10)"},
                 {"DESCRIZIONE", "VARCHAR(30)"},
                 {"FATTURANOTACREDITO", "VARCHAR(4)"},
                 {"CAUSALECONTABILE", "VARCHAR(10)"},
                 {"CAUTRASDEF", "VARCHAR(10)"},
                 {"CAUMAG", "VARCHAR(3)"},
                 {"CAUPREMAG", "VARCHAR(3)"},
                 {"COLLEGATOACLIOFOR", "VARCHAR(1)"},
                 {"FATTACCDIFF", "VARCHAR(1)"},
                 {"DAFATTURARE", "VARCHAR(1)"},
                 {"ATTIVO", "VARCHAR(1)"},
                 {"CONSENTIMODIFICAQRIGHEORD", "SMALLINT"},
                 {"NRREPORTDEF", "INTEGER"},
                 {"OGGETTOMAIL", "VARCHAR(255)"},
                 {"TESTOMAIL", "BLOB SUB_TYPE TEXT"},
                 {"TIPODOC_COLL", "VARCHAR(10)"},
                 {"CODICEPERS_COLL", "VARCHAR(10)"},
                 {"OPZDESTEMITT", "INTEGER"},
                 {"RETTIFICA", "VARCHAR(1)"},
                 {"INFO1", "DECIMAL(15,4)"},
                 {"ABILITAFOTO", "INTEGER"},
                 // Posting: the side and account of seven posting lines, the
                 // collection causal and how its description is composed.
                 {"SPESEBANCARIEDA", "VARCHAR(1)"}, {"SPESEBANCARIECONTO", "VARCHAR(11)"},
                 {"SPESETRASPORTODA", "VARCHAR(1)"}, {"SPESETRASPORTOCONTO", "VARCHAR(11)"},
                 {"SPESEIMBALLODA", "VARCHAR(1)"}, {"SPESEIMBALLOCONTO", "VARCHAR(11)"},
                 {"ARTICOLO15ADA", "VARCHAR(1)"}, {"ARTICOLO15ACONTO", "VARCHAR(11)"},
                 {"ARTICOLO15BDA", "VARCHAR(1)"}, {"ARTICOLO15BCONTO", "VARCHAR(11)"},
                 {"RITENUTADACCDA", "VARCHAR(1)"}, {"RITENUTADACCCONTO", "VARCHAR(11)"},
                 {"SCSUTOTMERCEDA", "VARCHAR(1)"}, {"SCSUTOTMERCECONTO", "VARCHAR(11)"},
                 {"CAUSALEGIROCASSAEFFETTI", "VARCHAR(10)"},
                 {"DESCRIZIONEGIROCASSAEFF", "VARCHAR(10)"},
                 {"AUTONDOC", "VARCHAR(1)"},
                 {"AUTODATADOC", "VARCHAR(1)"},
                 {"AUTODATASCAD", "VARCHAR(1)"},
                 {"AUTOSEPARATORENUMDATA", "VARCHAR(5)"},
                 {"AUTOSEPARATOREDATASCAD", "VARCHAR(5)"},
                 {"TIPOCONTABILIZZAINCASSO", "INTEGER"},
             }))
            c.push_back(x);
        tabella(s, QStringLiteral("TIPIDOC"), c, {QStringLiteral("TIPODOCUMENTO")});
        s.addIndex(QStringLiteral("TIPIDOC"), {QStringLiteral("TIPIDOC_LINEA"), {QStringLiteral("LINEA")}});
    }

    {
        std::vector<ColumnDecl> c{chiave("CODICE", "INTEGER")};
        for (const ColumnDecl& x : colonne({{"DESCRIZIONE", "VARCHAR(40)"}})) c.push_back(x);
        tabella(s, QStringLiteral("DIVISE"), c, {QStringLiteral("CODICE")});
    }

    // Transport causals: the default one of a document type, the one of a
    // note's transport data.
    {
        std::vector<ColumnDecl> c{chiave("CODICE", "VARCHAR(10)")};
        for (const ColumnDecl& x : colonne({{"DESCRIZIONE", "VARCHAR(40)"}})) c.push_back(x);
        tabella(s, QStringLiteral("CAUTRAS"), c, {QStringLiteral("CODICE")});
    }

    // Freight terms: the code a customer, a document header or the reorder
    // settings carry, and its description.
    {
        std::vector<ColumnDecl> c{chiave("CODICE", "VARCHAR(10)")};
        for (const ColumnDecl& x : colonne({{"DESCRIZIONE", "VARCHAR(40)"}})) c.push_back(x);
        tabella(s, QStringLiteral("PORTO"), c, {QStringLiteral("CODICE")});
        // "1" when the terms require transport charges on the note.
        s.addColumns(QStringLiteral("PORTO"), colonne({{"OBBLIGOSPESETRASP", "VARCHAR(1)"}}));
    }

    // Document headers: the columns written when a header is created, and
    // the party and dates the article history shows. SCARICATO holds 0 or
    // the code of the warehouse the document was moved (or the order
    // committed) into, FATTURATO 0 or a mark of invoicing: both integers,
    // widened in archives that hold them as one character.
    for (const TestataDocumento& t : TestateDocumenti()) {
        std::vector<ColumnDecl> c{chiave("ID", "INTEGER")};
        for (const ColumnDecl& x : colonne({
                 {"LINEA", "VARCHAR(10)"},
                 {"DATADOCUMENTO", "DATE"},
                 {"NDOCUMENTO", "VARCHAR(12)"},
                 {"STAMPATO", "VARCHAR(1)"},
                 {"TIPODOCUMENTO", "VARCHAR(10)"},
                 {"OPERATORE", "INTEGER"},
                 {"CODICECLIENTE", "VARCHAR(10)"},
                 {"CODICEFORNITORE", "VARCHAR(10)"},
                 {"NOTE", "BLOB SUB_TYPE TEXT"},
             }))
            c.push_back(x);
        c.push_back(allargata("SCARICATO", "INTEGER"));
        if (t.fatturato) c.push_back(allargata("FATTURATO", "INTEGER"));
        if (t.pagato)
            for (const char* n : {"PAGATO", "REGISTRATO", "ACC"})
                c.push_back(ColumnDecl{QString::fromLatin1(n), QStringLiteral("VARCHAR(1)")});
        if (t.esenzione) c.push_back(ColumnDecl{QStringLiteral("GENERARENOTEESENZIONE"), QStringLiteral("VARCHAR(1)")});
        if (t.serdoc) c.push_back(ColumnDecl{QStringLiteral("SERDOC"), QStringLiteral("VARCHAR(30)")});
        if (t.partenza) c.push_back(ColumnDecl{QStringLiteral("DATAPARTENZAMERCE"), QStringLiteral("DATE")});
        if (t.arrivo) c.push_back(ColumnDecl{QStringLiteral("DATAARRIVOMERCE"), QStringLiteral("DATE")});
        if (t.trasporto)
            for (const ColumnDecl& x : colonne({
                     {"CAUSALETRASPORTO", "VARCHAR(10)"},
                     {"TRASPORTOACURA", "VARCHAR(20)"},
                     {"PORTO", "VARCHAR(10)"},
                     {"LUOGODIPARTENZA", "VARCHAR(10)"},
                 }))
                c.push_back(x);
        const QString nome = QString::fromLatin1(t.tabella);
        if (nome == QLatin1String("ORDC") || nome == QLatin1String("ORDF"))
            c.push_back(ColumnDecl{QStringLiteral("DATACONSEGNA"), QStringLiteral("DATE")});
        tabella(s, nome, c, {QStringLiteral("ID")});
        s.addIndex(nome, {nome + QStringLiteral("_LINEADATA"), {QStringLiteral("LINEA"), QStringLiteral("DATADOCUMENTO")}});
        // The newest date of a line (a new document may take it) read from
        // the index's end instead of every header of the line.
        s.addIndex(nome, {nome + QStringLiteral("_LINEADATA_D"),
                          {QStringLiteral("LINEA"), QStringLiteral("DATADOCUMENTO")},
                          false,
                          true});
        // A list reopened at a document reads the documents before it
        // backwards from it, a page at a time.
        s.addIndex(nome, {nome + QStringLiteral("_ID_D"), {QStringLiteral("ID")}, false, true});
        // A new number from the highest ones of the line's year.
        const QStringList numerazione{QStringLiteral("LINEA"), QStringLiteral("DATADOCUMENTO"), QStringLiteral("NDOCUMENTO")};
        s.addIndex(nome, {nome + QStringLiteral("_NUMANNO"), numerazione, false, true, EspressioneNumeroAnno()});
        s.addIndex(nome, {nome + QStringLiteral("_CIFREANNO"), numerazione, false, true, EspressioneCifreAnno()});
        s.generator(QString::fromLatin1(t.generatore));
    }
    // The agent of a customer order, given to the notes made from it.
    s.addColumns(QStringLiteral("ORDC"), colonne({{"AGENTE", "VARCHAR(10)"}}));
    // Picking-list numbers of outgoing notes, shared by every line.
    s.generator(QStringLiteral("NDOCUMENTODDTCOUNTER"));
    // The numbering of a line is held by a named semaphore until its
    // header is committed.
    DichiaraTabelleSemafori(s);
    // The marks of the jobs that leave the house.
    DichiaraTabellaMarche(s);
    // The lock of a document in work, and the check of its writes.
    DichiaraBloccoDocumenti(s);
    DichiaraSchemaImportiDocumenti(s);
    DichiaraSchemaLogDocumenti(s);
    DichiaraSchemaFoto(s);
    DichiaraSchemaColliDocumenti(s);
    DichiaraSchemaLookupRighe(s);
    DichiaraSchemaOperazioniSeriali(s);
    DichiaraSchemaDialoghiRighe(s);
    DichiaraSchemaTrasporto(s);
    DichiaraSchemaEccezioni(s);
    DichiaraSchemaMovimentiDocumenti(s);
}

void AggiornaArchivioDocumenti(plat::Database& db)
{
    QSet<QString> esistenti;
    {
        TransazioneLettura tr(&db);
        plat::Statement st(&db, tr.get());
        st.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        st.execQuery();
        for (; !st.eof(); st.next()) esistenti.insert(st.field(0).asString());
        st.close();
    }
    Schema tutto;
    DichiaraSchemaDocumenti(tutto);
    // Only the indexes of the tables the archive holds, with the columns
    // they are on: a table the archive lacks is made by the window that
    // needs it, never here from a few columns.
    Schema indici;
    for (const TableDecl& t : tutto.tables()) {
        if (t.indexes.empty() || !esistenti.contains(t.name.toUpper())) continue;
        for (const IndexDecl& i : t.indexes) {
            std::vector<ColumnDecl> colonneIndice;
            for (const ColumnDecl& c : t.columns)
                if (i.columns.contains(c.name, Qt::CaseInsensitive)) colonneIndice.push_back(c);
            indici.addColumns(t.name, colonneIndice);
            indici.addIndex(t.name, i);
        }
    }
    applySchema(db, indici);
    // The lock of the documents in work, on an archive made before it: its
    // table, and the check on the tables the archive holds.
    Schema blocco;
    DichiaraBloccoDocumenti(blocco);
    applySchema(db, blocco);
    AggiornaVerificaBlocco(db);
}

void CaricaDatiDemoDocumenti(plat::Database& db)
{
    struct Linea {
        const char* nome;
        const char* tipo;
        const char* tipoDoc;
        const char* descrizione;
        const char* cliFor;  // "C": customer documents, "F": supplier documents
        const char* cauMag;  // the stock causal of the type's movements, or none
    };
    const Linea linee[] = {
        {"DDT1", "DDT", "DDTV", "DDT di vendita", "C", "SV"},
        {"DCAR1", "DCAR", "DDTA", "DDT di acquisto", "F", "CA"},
        {"FT1", "FT", "FTV", "Fattura di vendita", "C", nullptr},
        {"FCAR1", "FCAR", "FTA", "Fattura di acquisto", "F", nullptr},
        {"ORDC1", "ORDC", "OCL", "Ordine cliente", "C", nullptr},
        {"ORDF1", "ORDF", "OFO", "Ordine fornitore", "F", nullptr},
        {"CORR1", "CORR", "SCO", "Scontrino", "C", nullptr},
    };
    EseguiInTransazione(db, [&](plat::Statement& st) {
        for (const Linea& l : linee) {
            st.setSql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES (:NOME, :TIPO, :TIPODOC, 4)"));
            st.setParam(QStringLiteral("NOME"), QString::fromLatin1(l.nome));
            st.setParam(QStringLiteral("TIPO"), QString::fromLatin1(l.tipo));
            st.setParam(QStringLiteral("TIPODOC"), QString::fromLatin1(l.tipoDoc));
            st.execQuery();
            st.close();
            st.setSql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, CAUMAG, "
                                     "ATTIVO) VALUES (:TIPODOC, :NOME, :DESCRIZIONE, :CLIFOR, :CAUMAG, '1')"));
            st.setParam(QStringLiteral("TIPODOC"), QString::fromLatin1(l.tipoDoc));
            st.setParam(QStringLiteral("NOME"), QString::fromLatin1(l.nome));
            st.setParam(QStringLiteral("DESCRIZIONE"), QString::fromLatin1(l.descrizione));
            st.setParam(QStringLiteral("CLIFOR"), QString::fromLatin1(l.cliFor));
            st.setParam(QStringLiteral("CAUMAG"), l.cauMag ? QVariant(QString::fromLatin1(l.cauMag)) : QVariant());
            st.execQuery();
            st.close();
        }
        // A few customer documents (headers): the first customer has an
        // invoice and a transport note, the second an order.
        const struct {
            const char *tabella, *generatore, *linea, *tipoDoc, *cliente;
        } documenti[] = {{"FATTURE", "IDFATTURECOUNTER", "FT1", "FTV", "1000"},
                         {"DDT", "IDDDTCOUNTER", "DDT1", "DDTV", "1000"},
                         {"ORDC", "IDORDCCOUNTER", "ORDC1", "OCL", "1001"}};
        for (const auto& d : documenti) {
            // Only into an empty table: its generator then gives free keys.
            st.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ") + QLatin1String(d.tabella));
            st.execQuery();
            const bool vuota = st.eof();
            st.close();
            if (!vuota) continue;
            st.setSql(QStringLiteral("INSERT INTO ") + QLatin1String(d.tabella) +
                      QStringLiteral(" (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, OPERATORE, CODICECLIENTE) "
                                     "VALUES (GEN_ID(") + QLatin1String(d.generatore) +
                      QStringLiteral(", 1), :LINEA, CURRENT_DATE, '0001', :TIPODOC, 1, :CLIENTE)"));
            st.setParam(QStringLiteral("LINEA"), QString::fromLatin1(d.linea));
            st.setParam(QStringLiteral("TIPODOC"), QString::fromLatin1(d.tipoDoc));
            st.setParam(QStringLiteral("CLIENTE"), QString::fromLatin1(d.cliente));
            st.execQuery();
            st.close();
        }
    });
}

} // namespace warf
