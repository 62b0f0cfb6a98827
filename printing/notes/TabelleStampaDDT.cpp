/*
 * Turns compact column texts into table declarations and hands them out as shared constants. The
 * builder functions supply the texts, and tabella parses them and adds the key columns. Each
 * accessor builds its declaration on its first call and then returns the same object.
 * TabelleStampaDDT copies the header and row pair that suits a model, while
 * DichiaraSchemaStampaDDT copies all four into a schema. A new column therefore needs only an
 * entry in one of the texts.
 */
#include "printing/notes/TabelleStampaDDT.h"

#include "documents/core/modello/ModelloPersonalizzazioni.h"

namespace warf {

namespace {

// "NAME TYPE, NAME TYPE, ..." in column order; the session code, the page
// and (for rows) the line make the key.
TableDecl tabella(const char* nome, const char* colonne, bool righe)
{
    TableDecl t;
    t.name = QString::fromLatin1(nome);
    // The key columns are added here, ahead of the text's own, so the column texts must not name
    // them again.
    t.columns.push_back(Colonna("CODICESESSIONE", "INTEGER", true));
    t.columns.push_back(Colonna("NPAGINA", "INTEGER", true));
    if (righe) t.columns.push_back(Colonna("NRIGA", "INTEGER", true));
    // Entries are parted by semicolons because types such as DECIMAL(10,2) contain a comma.
    // SkipEmptyParts drops an empty piece after a last semicolon, but not one made of blanks, so a
    // text must not end in "; ".
    for (const QString& c : QString::fromLatin1(colonne).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString s = c.trimmed();
        // The first blank parts name from type: "PESO DECIMAL(10,2)" gives PESO and DECIMAL(10,2).
        // An entry without a blank would become both its own name and its own type.
        const qsizetype spazio = s.indexOf(QLatin1Char(' '));
        t.columns.push_back(ColumnDecl{s.left(spazio), s.mid(spazio + 1).trimmed()});
    }
    // A header table holds at most one row per session and page. A row table adds NRIGA, so a line
    // number has to be unique within its page.
    t.primaryKey = righe ? QStringList{QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA"), QStringLiteral("NRIGA")}
                         : QStringList{QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA")};
    t.primaryKeyName = t.name + QStringLiteral("_PK");
    return t;
}

TableDecl testate()
{
    // The compiler joins these literals into one text, so each piece but the last must end in a
    // semicolon. Without it two columns would melt into one, with the second name swallowed by the
    // first one's type.
    TableDecl t = tabella(
        "ST_DDT_T",
        "LINEA VARCHAR(8); IDDDT INTEGER; NDOCUMENTO VARCHAR(12); DATADOCUMENTO DATE; NOTE1 BLOB; "
        "DESCRIZIONEVETTORE VARCHAR(60); CAUSALETRASPORTO VARCHAR(40); DATAINIZIOTRASP DATE; ORAINIZIOTRASP VARCHAR(5); "
        "TRASPORTOACURA VARCHAR(15); PORTO VARCHAR(10); PESO DECIMAL(10,2); COLLI INTEGER; ASPETTOBENI VARCHAR(40); "
        "OPERATORE SMALLINT; OPERATOREDESCRIZIONE VARCHAR(64); CLIOFOR VARCHAR(1); CODICECLIENTE VARCHAR(10); "
        "CODICEFORNITORE VARCHAR(10); PI VARCHAR(30); CF VARCHAR(16); NOTECLIENTE BLOB; PIESTERA VARCHAR(30); "
        "RAGSOC VARCHAR(64); INDIRIZZO VARCHAR(64); CAP VARCHAR(10); CITTA VARCHAR(64); PROVINCIA VARCHAR(4); "
        "NAZIONE VARCHAR(32); RAGSOCDEST VARCHAR(64); INDIRIZZODEST VARCHAR(64); CAPDEST VARCHAR(10); "
        "CITTADEST VARCHAR(64); PROVINCIADEST VARCHAR(4); NAZIONEDEST VARCHAR(32); CODICEINTESTATARIOFATT VARCHAR(10); "
        "AGENTE INTEGER; DESCRIZIONEAGENTE VARCHAR(20); RAGSOCINTFATT VARCHAR(64); INDIRIZZOINTFATT VARCHAR(64); "
        "CAPINTFATT VARCHAR(10); CITTAINTFATT VARCHAR(64); PROVINCIAINTFATT VARCHAR(4); NAZIONEINTFATT VARCHAR(32); "
        "PIINTFATT VARCHAR(11); CFINTFATT VARCHAR(16); BANCA VARCHAR(55); CODICEBANCAABI VARCHAR(8); "
        "CODICESPORTELLOCAB VARCHAR(6); CONTOCORRENTE VARCHAR(12); CODICEPAGAMENTO INTEGER; "
        "DESCRIZIONEPAGAMENTO VARCHAR(50); DESCRIZIONEVETTORE1 VARCHAR(60); DESCRIZIONEVETTORE2 VARCHAR(60); "
        "DESCRIZIONEVETTORE3 VARCHAR(60); DESCRIZIONEVETTORE4 VARCHAR(60); SPESETRASPORTO DECIMAL(10,2); "
        "SPESEIMBALLO DECIMAL(10,2); COPIADEL VARCHAR(30); NASCONDISCONTI SMALLINT; NASCONDIINTESTAZIONE SMALLINT; "
        "NOMEPRIMAUDM VARCHAR(10); TOTALEPRIMAUDM DECIMAL(15,3); NOMESECONDAUDM VARCHAR(10); "
        "TOTALESECONDAUDM DECIMAL(15,3); TELEFONO1 VARCHAR(20); FAX VARCHAR(20); QUANTITAINTERA SMALLINT; "
        "PARTENZADESCRIZIONE VARCHAR(40); PARTENZAINDIRIZZO VARCHAR(40); PARTENZALOCALITA VARCHAR(40); "
        "CLASSIFICAZIONE1_CLI VARCHAR(40); TOTALEQUDM2 DECIMAL(18,6); SCARICATO SMALLINT; RAGSOCALTROSOGG VARCHAR(64); "
        "INDIRIZZOALTROSOGG VARCHAR(64); CAPALTROSOGG VARCHAR(10); CITTAALTROSOGG VARCHAR(64); "
        "PROVINCIAALTROSOGG VARCHAR(4); NAZIONEALTROSOGG VARCHAR(32); PIALTROSOGG VARCHAR(11); "
        "PIESTERAALTROSOGG VARCHAR(30); CFALTROSOGG VARCHAR(16); TOTALEIMPONIBILE DECIMAL(15,2); VOLUME DECIMAL(18,6); "
        "MARCAVEICOLO VARCHAR(15); MODELLOVEICOLO VARCHAR(15); TARGAVEICOLO VARCHAR(15); KMVEICOLO INTEGER; "
        "DIMENSIONI VARCHAR(30); TRACKING VARCHAR(30); SERDOC VARCHAR(15); EMAIL VARCHAR(200); INFO3 VARCHAR(50)",
        false);
    // Older archives hold a shorter payment description.
    for (ColumnDecl& c : t.columns)
        if (c.name == QLatin1String("DESCRIZIONEPAGAMENTO")) c.widenExisting = true;
    return t;
}

TableDecl righe()
{
    return tabella(
        "ST_DDT_R",
        "CODICEARTICOLO VARCHAR(30); ESTENSIONECODICE VARCHAR(3); CODICEARTICOLOCLIFOR VARCHAR(30); "
        "DESCRIZIONE VARCHAR(50); UDM VARCHAR(4); QUANTITAINCIFRE DECIMAL(10,2); PREZZOUNITARIO DECIMAL(18,6); "
        "SCONTO DECIMAL(10,2); SCONTO2 DECIMAL(10,2); SCONTO3 DECIMAL(10,2); IMPORTO DECIMAL(10,3); CODIVA INTEGER; "
        "ALIQUOTA DECIMAL(10,3); METTIPREZZI SMALLINT; NOTE2 BLOB; UBICAZIONE VARCHAR(20); SERIALE VARCHAR(40); "
        "DATASCADENZA DATE; QUDM2VALORE DECIMAL(18,6); QUDM2DICITURA VARCHAR(15); NCOLLI INTEGER; INFO7 VARCHAR(30); "
        "CODICEARTCLI_DACROSS VARCHAR(30); FILEIMMAGINE VARCHAR(256)",
        true);
}

TableDecl testate2()
{
    // Several columns share a name with ST_DDT_T but not its width: DESCRIZIONEVETTORE holds 40
    // characters here and 60 there, PI 11 against 30. A text that fits one header may be too long
    // for the other.
    return tabella(
        "ST_DDT_2_T",
        "NDOCUMENTO VARCHAR(12); DATADOCUMENTO DATE; NOTE1 BLOB; DESCRIZIONEVETTORE VARCHAR(40); "
        "CAUSALETRASPORTO VARCHAR(40); DATAINIZIOTRASP DATE; ORAINIZIOTRASP VARCHAR(5); TRASPORTOACURA VARCHAR(15); "
        "PORTO VARCHAR(10); PESO DECIMAL(10,2); COLLI INTEGER; ASPETTOBENI VARCHAR(40); OPERATORE SMALLINT; "
        "OPERATOREDESCRIZIONE VARCHAR(64); CODICECLIENTE VARCHAR(10); CODICEFORNITORE VARCHAR(10); PI VARCHAR(11); "
        "RAGSOC VARCHAR(64); INDIRIZZO VARCHAR(64); CAP VARCHAR(10); CITTA VARCHAR(64); PROVINCIA VARCHAR(4); "
        "NAZIONE VARCHAR(32); RAGSOCDEST VARCHAR(64); INDIRIZZODEST VARCHAR(64); CAPDEST VARCHAR(10); "
        "CITTADEST VARCHAR(64); PROVINCIADEST VARCHAR(4); NAZIONEDEST VARCHAR(32); SERDOC VARCHAR(15); "
        "CODICEPAGAMENTO INTEGER; DESCRIZIONEPAGAMENTO VARCHAR(50); CODICEAGENTE INTEGER; DESCRIZIONEAGENTE VARCHAR(50); "
        "TELEFONO1 VARCHAR(20); EMAIL VARCHAR(200); INFO3 VARCHAR(50)",
        false);
}

TableDecl righe2()
{
    // Twenty-four column pairs, TAGLIA01 and T01 up to TAGLIA24 and T24. The number is padded to
    // two digits, and one arg call fills both places. The plain TAGLIA column is a separate one.
    QString taglie;
    for (int n = 1; n <= 24; ++n)
        taglie += QStringLiteral("TAGLIA%1 VARCHAR(10); T%1 VARCHAR(5); ").arg(n, 2, 10, QLatin1Char('0'));
    // taglie already ends in "; ", so the next literal can start straight with a name. The bytes
    // need a named variable because tabella receives a bare pointer into them.
    const QByteArray colonne = (QStringLiteral("CODICEARTICOLO VARCHAR(30); DESCRIZIONE VARCHAR(50); DESCRIZIONE2 VARCHAR(50); "
                                               "CODICEPRECEDENTE VARCHAR(64); CLASSIFICAZIONE1 VARCHAR(40); "
                                               "CLASSIFICAZIONE2 VARCHAR(40); TAGLIA VARCHAR(4); ") +
                                taglie +
                                QStringLiteral("TOTALEPEZZI VARCHAR(5); PREZZOUNITARIO DECIMAL(15,3); IMPORTO DECIMAL(15,3); "
                                               "TIPOCARTONE VARCHAR(3)"))
                                   .toLatin1();
    return tabella("ST_DDT_2_R", colonne.constData(), true);
}

} // namespace

const TableDecl& TabellaStDDTTestate()
{
    // A function-local static is initialised once, even when threads race for the first call, and
    // lives until the program ends. Callers can keep the reference.
    static const TableDecl t = testate();
    return t;
}
const TableDecl& TabellaStDDTRighe()
{
    static const TableDecl t = righe();
    return t;
}
const TableDecl& TabellaStDDT2Testate()
{
    static const TableDecl t = testate2();
    return t;
}
const TableDecl& TabellaStDDT2Righe()
{
    static const TableDecl t = righe2();
    return t;
}

std::vector<TableDecl> TabelleStampaDDT(const QString& modello, bool secondoLayout)
{
    // The second layout wins over the model: with secondoLayout set, even the KELV2012 model gets
    // the standard pair. The header table comes first in both results.
    if (TModelloPers(modello).Kelv() && !secondoLayout) return {TabellaStDDT2Testate(), TabellaStDDT2Righe()};
    return {TabellaStDDTTestate(), TabellaStDDTRighe()};
}

void DichiaraSchemaStampaDDT(Schema& s)
{
    // The list holds pointers so that the declarations are copied once, by the assignment into the
    // schema.
    for (const TableDecl* t : {&TabellaStDDTTestate(), &TabellaStDDTRighe(), &TabellaStDDT2Testate(), &TabellaStDDT2Righe()})
        s.table(t->name) = *t;
}

} // namespace warf
