/*
 * Builds the declarations of the supplier order's print tables from column lists written as text.
 * The builders in the unnamed namespace hand their list to TabellaSessioneStampa, and for the
 * header tables allarga then flags the columns that an older archive may hold narrower. Each
 * public getter keeps its declaration in a static object, built on the first call and returned by
 * reference from then on. DichiaraSchemaStampaOrdF copies the standard pair and the second
 * layout's pair into an archive's schema; the ST_ORDF_3 pair is reached through its getters alone.
 */
#include "printing/orders/TabelleStampaOrdF.h"

#include "framework/print/SessioneStampa.h"
#include "printing/orders/TabelleStampaOrdC.h"

namespace warf {

namespace {

// Columns that older archives hold narrower: widened in place.
void allarga(TableDecl& t, std::initializer_list<const char*> nomi)
{
    // The flag is set on the declaration only, no archive is touched here. Names must match
    // exactly, capitals included: one that is not among the columns is passed over in silence, so
    // a column renamed in a list must be renamed in the call too.
    for (ColumnDecl& c : t.columns)
        for (const char* n : nomi)
            if (c.name == QLatin1String(n)) c.widenExisting = true;
}

// The 24 size slots of the second layout: TAGLIA01, T01 ... TAGLIA24, T24.
QString slotTaglie()
{
    // Both %1 marks take the same number, padded to two digits: k = 1 gives "TAGLIA01 VARCHAR(10);
    // T01 VARCHAR(5); ". The text ends in "; ", so the caller can append its next column directly.
    QString s;
    for (int k = 1; k <= 24; ++k) s += QStringLiteral("TAGLIA%1 VARCHAR(10); T%1 VARCHAR(5); ").arg(k, 2, 10, QLatin1Char('0'));
    return s;
}

// The header of the standard layout. The list looks like the one of testate2 but is not the same:
// here CITTADEST has 64 characters against 32, CODICEBANCAABI 8 against 5 and PI 30 against 11,
// and TOTALEDAPAGARE and FILEQRCODE exist only here. A change to one list does not reach the
// other.
TableDecl testate()
{
    TableDecl t = TabellaSessioneStampa(
        QStringLiteral("ST_ORDF_T"),
        QStringLiteral(
            "DATADOCUMENTO DATE; NDOCUMENTO VARCHAR(12); CODICECLIENTE VARCHAR(10); RAGSOCDEST VARCHAR(64); "
            "INDIRIZZODEST VARCHAR(64); CAPDEST VARCHAR(10); CITTADEST VARCHAR(64); PROVINCIADEST VARCHAR(4); "
            "NAZIONEDEST VARCHAR(32); CAUSALETRASPORTO VARCHAR(20); DATAINIZIOTRASP DATE; "
            "ORAINIZIOTRASP VARCHAR(5); TRASPORTOACURA VARCHAR(15); DESCRIZIONEVETTORE VARCHAR(40); "
            "DESCRIZIONEPORTO VARCHAR(10); PESO DOUBLE PRECISION; COLLI SMALLINT; ASPETTOBENI VARCHAR(40); "
            "SPESETRASPORTO NUMERIC(18,4); SPESEIMBALLO NUMERIC(18,4); NOTE1 BLOB SUB_TYPE TEXT; "
            "LUOGODIPARTENZA VARCHAR(40); FATTURATO SMALLINT; STAMPATO SMALLINT; SCARICATO SMALLINT; "
            "TIPODOCUMENTO VARCHAR(10); CODICEINTESTATARIOFATT VARCHAR(10); STATOCONTOTERZI SMALLINT; "
            "GENERARENOTEESENZIONE SMALLINT; DESCRIZIONEPAGAMENTO VARCHAR(50); DECORRENZAPAGAMENTO DATE; "
            "CODICEBANCA SMALLINT; BANCA VARCHAR(55); CODICEBANCAABI VARCHAR(8); CODICESPORTELLOCAB VARCHAR(6); "
            "NCONTOCORRENTE VARCHAR(12); AGENTE VARCHAR(20); DIVISA VARCHAR(15); CAMBIO NUMERIC(18,4); "
            "MOSTRAINVALUTA SMALLINT; TOTALEIMPONIBILE NUMERIC(18,4); TOTALEDAPAGARE DECIMAL(18,6); "
            "DATACONSEGNA DATE; SETTIMANACONSEGNA SMALLINT; OPERATORE VARCHAR(10); INFO1 DOUBLE PRECISION; "
            "INFO2 DOUBLE PRECISION; CODICEIBAN VARCHAR(27); METTIPREZZI SMALLINT; "
            "NASCONDIINTESTAZIONE SMALLINT; METTIUBICAZIONI SMALLINT; PI VARCHAR(30); CF VARCHAR(16); "
            "RAGSOC VARCHAR(64); INDIRIZZO VARCHAR(64); CAP VARCHAR(10); CITTA VARCHAR(64); "
            "PROVINCIA VARCHAR(2); NAZIONE VARCHAR(32); FAX VARCHAR(20); NOTE2 BLOB SUB_TYPE TEXT; "
            "NOTE3 BLOB SUB_TYPE TEXT; NASCONDICODICE SMALLINT; NASCONDICODICE2 SMALLINT; "
            "FILEQRCODE VARCHAR(256)"),
        false);
    // Runs on the finished declaration, because the flag belongs to a column already parsed out of
    // the text.
    allarga(t, {"NDOCUMENTO"});
    return t;
}

// The header of the second layout, which adds STAGIONE and MAGAZZINO at the end and has no
// NASCONDICODICE columns.
TableDecl testate2()
{
    TableDecl t = TabellaSessioneStampa(
        QStringLiteral("ST_ORDF_2_T"),
        QStringLiteral(
            "DATADOCUMENTO DATE; NDOCUMENTO VARCHAR(12); CODICECLIENTE VARCHAR(10); RAGSOCDEST VARCHAR(64); "
            "INDIRIZZODEST VARCHAR(64); CAPDEST VARCHAR(10); CITTADEST VARCHAR(32); PROVINCIADEST VARCHAR(4); "
            "NAZIONEDEST VARCHAR(32); CAUSALETRASPORTO VARCHAR(20); DATAINIZIOTRASP DATE; "
            "ORAINIZIOTRASP VARCHAR(5); TRASPORTOACURA VARCHAR(15); DESCRIZIONEVETTORE VARCHAR(40); "
            "DESCRIZIONEPORTO VARCHAR(10); PESO DOUBLE PRECISION; COLLI SMALLINT; ASPETTOBENI VARCHAR(40); "
            "SPESETRASPORTO NUMERIC(18,4); SPESEIMBALLO NUMERIC(18,4); NOTE1 BLOB SUB_TYPE TEXT; "
            "LUOGODIPARTENZA VARCHAR(40); FATTURATO SMALLINT; STAMPATO SMALLINT; SCARICATO SMALLINT; "
            "TIPODOCUMENTO VARCHAR(10); CODICEINTESTATARIOFATT VARCHAR(10); STATOCONTOTERZI SMALLINT; "
            "GENERARENOTEESENZIONE SMALLINT; DESCRIZIONEPAGAMENTO VARCHAR(50); DECORRENZAPAGAMENTO DATE; "
            "CODICEBANCA SMALLINT; BANCA VARCHAR(55); CODICEBANCAABI VARCHAR(5); CODICESPORTELLOCAB VARCHAR(5); "
            "NCONTOCORRENTE VARCHAR(12); AGENTE VARCHAR(20); DIVISA VARCHAR(15); CAMBIO NUMERIC(18,4); "
            "MOSTRAINVALUTA SMALLINT; TOTALEIMPONIBILE NUMERIC(18,4); DATACONSEGNA DATE; "
            "SETTIMANACONSEGNA SMALLINT; OPERATORE VARCHAR(10); INFO1 DOUBLE PRECISION; INFO2 DOUBLE PRECISION; "
            "CODICEIBAN VARCHAR(27); METTIPREZZI SMALLINT; NASCONDIINTESTAZIONE SMALLINT; "
            "METTIUBICAZIONI SMALLINT; PI VARCHAR(11); CF VARCHAR(16); RAGSOC VARCHAR(64); "
            "INDIRIZZO VARCHAR(64); CAP VARCHAR(10); CITTA VARCHAR(64); PROVINCIA VARCHAR(2); "
            "NAZIONE VARCHAR(32); FAX VARCHAR(20); NOTE2 BLOB SUB_TYPE TEXT; NOTE3 BLOB SUB_TYPE TEXT; "
            "STAGIONE VARCHAR(40); MAGAZZINO VARCHAR(40)"),
        false);
    allarga(t, {"DESCRIZIONEPAGAMENTO", "NDOCUMENTO"});
    return t;
}

// One line holds 6 article columns, then 24 pairs of label and pieces (48 columns), then the
// total. The pieces and the total are texts of at most 5 characters, so whatever fills them has to
// format the numbers first.
TableDecl righe2()
{
    return TabellaSessioneStampa(QStringLiteral("ST_ORDF_2_R"),
                                 QStringLiteral("CODICEARTICOLO VARCHAR(30); DESCRIZIONE VARCHAR(50); DESCRIZIONE2 VARCHAR(50); CLASSIFICAZIONE1 VARCHAR(40); CLASSIFICAZIONE2 VARCHAR(40); CODICEPRECEDENTE VARCHAR(64); ") + slotTaglie() +
                                     QStringLiteral("TOTALEPEZZI VARCHAR(5)"),
                                 true);
}

// The numbered pair of KELV2012: the customer order's size grid without
// prices, locations or VAT.
TableDecl testate3()
{
    // The shared header columns come first and end in "; ", which is why the five columns of this
    // print can follow without a separator. A change in ColonneTestataKelv also changes the
    // customer order's table.
    TableDecl t = TabellaSessioneStampa(
        QStringLiteral("ST_ORDF_3_T"),
        ColonneTestataKelv() +
            QStringLiteral("STAGIONE VARCHAR(40); MAGAZZINO VARCHAR(40); RIFNUMWEB INTEGER; DATACONSEGNA DATE; "
                           "TOTALEARTICOLI DECIMAL(15,2)"),
        false);
    // NDOCUMENTO is not among the five columns added above, so this flag relies on the shared part
    // using that very name.
    allarga(t, {"NDOCUMENTO"});
    return t;
}

} // namespace

const TableDecl& TabellaStOrdF3Testate()
{
    // Built once, on the first call, even when several threads arrive together; the reference
    // stays valid until the program ends.
    static const TableDecl t = testate3();
    return t;
}

const TableDecl& TabellaStOrdF3Righe()
{
    // The carton type closes the line after the shared size grid, whose text already ends in the
    // separator.
    static const TableDecl t =
        TabellaSessioneStampa(QStringLiteral("ST_ORDF_3_R"), ColonneGrigliaKelv() + QStringLiteral("TIPOCARTONE VARCHAR(10)"), true);
    return t;
}

const TableDecl& TabellaStOrdFTestate()
{
    static const TableDecl t = testate();
    return t;
}

const TableDecl& TabellaStOrdFRighe()
{
    // No column is flagged for widening here, unlike in the header tables: a longer type in this
    // list does not by itself mark the column for change in an older archive.
    static const TableDecl t = TabellaSessioneStampa(
        QStringLiteral("ST_ORDF_R"),
        QStringLiteral(
            "CODICEARTICOLO VARCHAR(30); ESTENSIONECODICE VARCHAR(3); CODICEARTICOLOCLIFOR VARCHAR(30); "
            "DESCRIZIONE VARCHAR(50); NUMERATA NUMERIC(18,4); UDM VARCHAR(4); QUANTITAINCIFRE NUMERIC(18,4); "
            "QUANTITAINLETTERE VARCHAR(8); PREZZOUNITARIO NUMERIC(18,6); SCONTO NUMERIC(18,4); "
            "SCONTO2 NUMERIC(18,4); SCONTO3 NUMERIC(18,4); IMPORTO NUMERIC(18,4); CODIVA SMALLINT; "
            "ALIQUOTA NUMERIC(18,4); NOTE4 BLOB SUB_TYPE TEXT; PERCPROVVIGIONE NUMERIC(18,4); AGENTE INTEGER; "
            "SERIALE VARCHAR(40); UBICAZIONE VARCHAR(20); DATASCADENZA DATE; DATACONSEGNA_R DATE; "
            "NUMEROPALLET DECIMAL(15,2); INFO7 VARCHAR(30); RAGSOCCLICORRELATO VARCHAR(73)"),
        true);
    return t;
}

const TableDecl& TabellaStOrdF2Testate()
{
    static const TableDecl t = testate2();
    return t;
}

const TableDecl& TabellaStOrdF2Righe()
{
    static const TableDecl t = righe2();
    return t;
}

void DichiaraSchemaStampaOrdF(Schema& s)
{
    // Pointers can be collected here because every getter returns a static object. What the schema
    // receives is a copy under the table's own name, so a later change to the schema's entry
    // leaves the static declaration as it was.
    for (const TableDecl* t : {&TabellaStOrdFTestate(), &TabellaStOrdFRighe(), &TabellaStOrdF2Testate(), &TabellaStOrdF2Righe()})
        s.table(t->name) = *t;
}

} // namespace warf
