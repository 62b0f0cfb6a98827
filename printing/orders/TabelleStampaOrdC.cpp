/*
 * Declares the print tables of the customer order, a standard header and rows pair and a size-grid
 * pair for the Kelv model, and picks the pair that fits a given model. Columns are written as one
 * text of "NAME TYPE" entries parted by semicolons, which TabellaSessioneStampa turns into a
 * declaration. The private builders run once each, behind accessors that keep the result in a
 * local static. The three selectors at the end ask the same model question, so the names they give
 * always match the declarations. Column texts shared by size-grid tables are exported as
 * functions.
 */
#include "printing/orders/TabelleStampaOrdC.h"

#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "framework/print/SessioneStampa.h"

namespace warf {

namespace {

// Columns that older archives hold narrower: widened in place.
void allarga(TableDecl& t, std::initializer_list<const char*> nomi)
{
    // Changes only the declaration, so it has to run before the table is handed out as const.
    // Names are compared exactly, and one that matches no column is passed over in silence: after
    // renaming a column, check the lists given here.
    for (ColumnDecl& c : t.columns)
        for (const char* n : nomi)
            if (c.name == QLatin1String(n)) c.widenExisting = true;
}

// Builds the standard header. The last argument of TabellaSessioneStampa is false for the header
// tables of this unit and true for its rows tables.
TableDecl testate()
{
    TableDecl t = TabellaSessioneStampa(
        QStringLiteral("ST_ORDC_T"),
        QStringLiteral(
            "DATADOCUMENTO DATE; NDOCUMENTO VARCHAR(12); CODICECLIENTE VARCHAR(10); RAGSOCDEST VARCHAR(64); "
            "INDIRIZZODEST VARCHAR(64); CAPDEST VARCHAR(10); CITTADEST VARCHAR(64); PROVINCIADEST VARCHAR(4); "
            "NAZIONEDEST VARCHAR(32); CAUSALETRASPORTO VARCHAR(20); DATAINIZIOTRASP DATE; ORAINIZIOTRASP VARCHAR(5); "
            "TRASPORTOACURA VARCHAR(15); VETTORE VARCHAR(60); DESCRIZIONEPORTO VARCHAR(10); PESO DOUBLE PRECISION; "
            "COLLI SMALLINT; ASPETTOBENI VARCHAR(40); SPESETRASPORTO NUMERIC(18,4); SPESEIMBALLO NUMERIC(18,4); "
            "NOTE1 BLOB SUB_TYPE TEXT; LUOGODIPARTENZA VARCHAR(40); FATTURATO SMALLINT; STAMPATO SMALLINT; "
            "SCARICATO SMALLINT; TIPODOCUMENTO VARCHAR(10); CODICEINTESTATARIOFATT VARCHAR(10); STATOCONTOTERZI SMALLINT; "
            "GENERARENOTEESENZIONE SMALLINT; PAGAMENTO VARCHAR(50); DECORRENZAPAGAMENTO DATE; CODICEBANCA SMALLINT; "
            "BANCA VARCHAR(55); CODICEBANCAABI VARCHAR(8); CODICESPORTELLOCAB VARCHAR(6); NCONTOCORRENTE VARCHAR(12); "
            "AGENTE VARCHAR(20); DIVISA VARCHAR(15); CAMBIO NUMERIC(18,4); MOSTRAINVALUTA SMALLINT; "
            "TOTALEIMPONIBILE NUMERIC(18,4); DATACONSEGNA DATE; SETTIMANACONSEGNA SMALLINT; OPERATORE VARCHAR(10); "
            "INFO1 DOUBLE PRECISION; INFO2 DOUBLE PRECISION; PERSONARIFERIMENTO VARCHAR(30); TIPORICHIESTA VARCHAR(15); "
            "RIFNUMWEB INTEGER; RIFDATAWEB DATE; RIFORAWEB TIME; METTIPREZZI SMALLINT; NASCONDIINTESTAZIONE SMALLINT; "
            "METTIUBICAZIONI SMALLINT; PI VARCHAR(30); CF VARCHAR(16); RAGSOC VARCHAR(64); INDIRIZZO VARCHAR(64); "
            "CAP VARCHAR(10); CITTA VARCHAR(64); PROVINCIA VARCHAR(2); NAZIONE VARCHAR(32); TELEFONO1 VARCHAR(20); "
            "TELEFONO2 VARCHAR(20); FAX VARCHAR(20); EMAIL VARCHAR(200); NOTE2 BLOB SUB_TYPE TEXT; "
            "NOTE3 BLOB SUB_TYPE TEXT; RAGSOCDESTMERCE VARCHAR(64); INDIRIZZODESTMERCE VARCHAR(64); "
            "CAPDESTMERCE VARCHAR(10); CITTADESTMERCE VARCHAR(64); PROVINCIADESTMERCE VARCHAR(4); "
            "NAZIONEDESTMERCE VARCHAR(32); TOTALEQUDM2 DECIMAL(18,6); TOTALEDAPAGARE DECIMAL(18,6); "
            "RAGSOCALTROSOGG VARCHAR(64); INDIRIZZOALTROSOGG VARCHAR(64); CAPALTROSOGG VARCHAR(10); "
            "CITTAALTROSOGG VARCHAR(64); PROVINCIAALTROSOGG VARCHAR(4); NAZIONEALTROSOGG VARCHAR(32); "
            "PIALTROSOGG VARCHAR(11); PIESTERAALTROSOGG VARCHAR(30); CFALTROSOGG VARCHAR(16); SERDOC VARCHAR(15); "
            "LINEA VARCHAR(8); ACCETTAZIONEAVVENUTA VARCHAR(10); FILEQRCODE VARCHAR(256)"),
        false);
    // Each name must be spelled as in the text above. A column made longer later needs adding here
    // too, or tables that already exist are not marked for widening.
    allarga(t, {"NDOCUMENTO", "EMAIL", "CITTADEST", "CITTADESTMERCE"});
    return t;
}

// Builds the standard rows table. No column is marked for widening, so a longer type here marks
// nothing in a table that already exists.
TableDecl righe()
{
    return TabellaSessioneStampa(
        QStringLiteral("ST_ORDC_R"),
        QStringLiteral(
            "CODICEARTICOLO VARCHAR(30); ESTENSIONECODICE VARCHAR(3); CODICEARTICOLOCLIFOR VARCHAR(30); "
            "DESCRIZIONE VARCHAR(50); NUMERATA NUMERIC(18,4); UDM VARCHAR(4); QUANTITAINCIFRE NUMERIC(18,4); "
            "QUANTITAINLETTERE VARCHAR(8); PREZZOUNITARIO NUMERIC(18,6); SCONTO NUMERIC(18,4); SCONTO2 NUMERIC(18,4); "
            "SCONTO3 NUMERIC(18,4); IMPORTO NUMERIC(18,4); CODIVA SMALLINT; ALIQUOTA NUMERIC(18,4); "
            "QUANTITAINPREPARAZIONE NUMERIC(18,4); QUANTITAINCONSEGNA NUMERIC(18,4); QUANTITAFATTURATA NUMERIC(18,4); "
            "QDISPCREAZ INTEGER; NOTE4 BLOB SUB_TYPE TEXT; PERCPROVVIGIONE NUMERIC(18,4); AGENTE INTEGER; "
            "SERIALE VARCHAR(40); UBICAZIONE VARCHAR(20); DATASCADENZA DATE; QUANTITAUTILE NUMERIC(18,4); "
            "QUDM2VALORE DECIMAL(18,6); QUDM2DICITURA VARCHAR(15); DATACONSEGNA_R DATE; NUMEROPALLET DECIMAL(15,2); "
            "INFO7 VARCHAR(30); CODICEARTCLI_DACROSS VARCHAR(30); FILEIMMAGINE VARCHAR(256)"),
        true);
}

// The KELV2012 pair: one header row, one line per article and carton type
// with its 24 size slots.
TableDecl testateKelv()
{
    // The shared columns come first and end with "; ", so the order's own columns can follow
    // directly. A name already in ColonneTestataKelv must not be repeated here. Some names differ
    // in type from the standard header: OPERATORE is SMALLINT here and VARCHAR(10) there, PI holds
    // 11 characters instead of 30.
    TableDecl t = TabellaSessioneStampa(
        QStringLiteral("ST_ORDC_2_T"),
        ColonneTestataKelv() +
            QStringLiteral("STAGIONE VARCHAR(40); MAGAZZINO VARCHAR(40); RIFNUMWEB INTEGER; SERDOC VARCHAR(15); LINEA VARCHAR(8); "
                           "DATACONSEGNA DATE; CODICEPAGAMENTO INTEGER; DESCRIZIONEPAGAMENTO VARCHAR(50); "
                           "TOTALEARTICOLI DECIMAL(15,2); TOTALEIMPONIBILE DECIMAL(15,2); TIPOIVA VARCHAR(18); "
                           "TOTALEIVA DECIMAL(15,2); TOTALEDOCUMENTO DECIMAL(15,2); AGENTE_CODICE INTEGER; "
                           "AGENTE_DESCRIZIONE VARCHAR(20)"),
        false);
    allarga(t, {"NDOCUMENTO"});
    return t;
}

} // namespace

// Header columns for size-grid prints, as a fragment and not a whole table. The text must keep its
// closing "; ", because callers append their own columns straight after it. A change here reaches
// each table built on it.
QString ColonneTestataKelv()
{
    return QStringLiteral(
               "NDOCUMENTO VARCHAR(12); DATADOCUMENTO DATE; NOTE1 BLOB; DESCRIZIONEVETTORE VARCHAR(40); "
               "CAUSALETRASPORTO VARCHAR(40); DATAINIZIOTRASP DATE; ORAINIZIOTRASP VARCHAR(5); TRASPORTOACURA VARCHAR(15); "
               "PORTO VARCHAR(10); PESO DECIMAL(10,2); COLLI INTEGER; ASPETTOBENI VARCHAR(40); OPERATORE SMALLINT; "
               "OPERATOREDESCRIZIONE VARCHAR(64); INFO1 DOUBLE PRECISION; INFO2 DOUBLE PRECISION; CODICECLIENTE VARCHAR(10); "
               "PI VARCHAR(11); ") +
           QStringLiteral("RAGSOC VARCHAR(64); INDIRIZZO VARCHAR(64); CAP VARCHAR(10); CITTA VARCHAR(64); PROVINCIA VARCHAR(4); "
                          "NAZIONE VARCHAR(32); RAGSOCDEST VARCHAR(64); INDIRIZZODEST VARCHAR(64); CAPDEST VARCHAR(10); "
                          "CITTADEST VARCHAR(64); PROVINCIADEST VARCHAR(4); NAZIONEDEST VARCHAR(32); ");
}

// Row columns for size-grid prints: the article, 24 numbered slots and the piece total. It is a
// fragment like ColonneTestataKelv and ends with "; " for the same reason.
QString ColonneGrigliaKelv()
{
    QString s = QStringLiteral("CODICEARTICOLO VARCHAR(30); DESCRIZIONE VARCHAR(50); DESCRIZIONE2 VARCHAR(50); "
                               "CODICEPRECEDENTE VARCHAR(64); CLASSIFICAZIONE1 VARCHAR(40); CLASSIFICAZIONE2 VARCHAR(40); "
                               "TAGLIA VARCHAR(4); ");
    // Numbers are padded to two digits, and a single arg fills both places of %1: k = 3 adds
    // "TAGLIA03 VARCHAR(10); T03 VARCHAR(5); ". The loop yields 48 columns, TAGLIA01 and T01 to
    // TAGLIA24 and T24. Code that addresses a slot by name has to pad the same way.
    for (int k = 1; k <= 24; ++k) s += QStringLiteral("TAGLIA%1 VARCHAR(10); T%1 VARCHAR(5); ").arg(k, 2, 10, QLatin1Char('0'));
    // The total is text of at most five characters, like the T columns, not a number.
    return s + QStringLiteral("TOTALEPEZZI VARCHAR(5); ");
}

// Built at the first call and kept until the program ends, so the reference stays valid and its
// address may be stored. Being a local static, it does not depend on the order in which other
// units set up their globals.
const TableDecl& TabellaStOrdC2Testate()
{
    static const TableDecl t = testateKelv();
    return t;
}

const TableDecl& TabellaStOrdC2Righe()
{
    // Adds the order's own row columns after the shared grid; the last of them needs no semicolon.
    static const TableDecl t = TabellaSessioneStampa(
        QStringLiteral("ST_ORDC_2_R"),
        ColonneGrigliaKelv() + QStringLiteral("UBICAZIONI VARCHAR(60); CARTONIRIEP VARCHAR(64); PREZZOUNITARIO DECIMAL(15,3); "
                                              "IMPORTO DECIMAL(15,3); TIPOCARTONE VARCHAR(3)"),
        true);
    return t;
}

// Kept like the size-grid declarations; DichiaraSchemaStampaOrdC takes its address.
const TableDecl& TabellaStOrdCTestate()
{
    static const TableDecl t = testate();
    return t;
}

const TableDecl& TabellaStOrdCRighe()
{
    static const TableDecl t = righe();
    return t;
}

// Returns copies, header first and rows second, so a caller may change them without affecting the
// shared declarations.
std::vector<TableDecl> TabelleStampaOrdC(const QString& modello)
{
    if (TModelloPers(modello).Kelv()) return {TabellaStOrdC2Testate(), TabellaStOrdC2Righe()};
    return {TabellaStOrdCTestate(), TabellaStOrdCRighe()};
}

// Takes the name from the declaration instead of repeating it, so renaming a table in its builder
// is enough. It must test the model as TabelleStampaOrdC does, or a print would address a table
// that was not prepared for it.
QString TabellaTestateOrdC(const QString& modello)
{
    return TModelloPers(modello).Kelv() ? TabellaStOrdC2Testate().name : TabellaStOrdCTestate().name;
}

// The rows counterpart of TabellaTestateOrdC; for one model text both name tables of the same
// pair.
QString TabellaRigheOrdC(const QString& modello)
{
    return TModelloPers(modello).Kelv() ? TabellaStOrdC2Righe().name : TabellaStOrdCRighe().name;
}

void DichiaraSchemaStampaOrdC(Schema& s)
{
    // Enters the standard pair alone into the schema, each as a copy under its own name. The
    // size-grid pair is obtained through TabelleStampaOrdC or its accessors.
    for (const TableDecl* t : {&TabellaStOrdCTestate(), &TabellaStOrdCRighe()}) s.table(t->name) = *t;
}

} // namespace warf
