// The transport data of document headers, the courier shipment records and
// the code tables the transport dialogs read.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {

// Fills in only the name and the type. The remaining fields keep their defaults, so a column that
// needs one of them set has to be built from ColumnDecl directly.
ColumnDecl col(const char* nome, const char* tipo) { return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo)}; }

} // namespace

// Returned as a list rather than added to a table here, so that a caller can append its own
// columns first, as DichiaraSchemaTrasporto does for DDT and DDTCAR. Changing a length here
// changes it in each table built from the list.
std::vector<ColumnDecl> ColonneBancaFatturazione()
{
    return {col("CODICEINTESTATARIOFATT", "VARCHAR(10)"), col("CODICEPAGAMENTO", "VARCHAR(10)"),
            col("DECORRENZAPAGAMENTO", "DATE"),           col("CODICEBANCA", "VARCHAR(10)"),
            col("BANCA", "VARCHAR(55)"),                  col("CODICEBANCAABI", "VARCHAR(8)"),
            col("CODICESPORTELLOCAB", "VARCHAR(6)"),      col("NCONTOCORRENTE", "VARCHAR(12)")};
}

std::vector<ColumnDecl> ColonneAgenteValuta()
{
    // CAMBIO has six decimals, as DIVISE.CAMBIO below has, so a rate such as 1.084375 is held
    // unrounded in both. With the two decimals used for amounts it would become 1.08.
    return {col("AGENTE", "VARCHAR(10)"), col("DIVISA", "VARCHAR(10)"), col("CAMBIO", "DECIMAL(15,6)"),
            col("MOSTRAINVALUTA", "VARCHAR(1)")};
}

// The caller gives the text lengths and the type of the time column; the rest is fixed. A RagSoc
// of 60 gives VARCHAR(60) for both RAGSOCDEST and INDIRIZZODEST, which share that length. tipoOra
// goes into the declaration as it stands, so it must be a column type the database knows, such as
// TIME, and the lengths must be above zero.
std::vector<ColumnDecl> ColonneDestinazioneTrasporto(TLunghezzeDestinazione l, const char* tipoOra)
{
    auto testo = [](const char* nome, int n) {
        return ColumnDecl{QString::fromLatin1(nome), QStringLiteral("VARCHAR(%1)").arg(n)};
    };
    const char* const importo = "DECIMAL(15,2)";
    return {testo("RAGSOCDEST", l.RagSoc),       testo("INDIRIZZODEST", l.RagSoc),  col("CAPDEST", "VARCHAR(10)"),
            testo("CITTADEST", l.Citta),         col("PROVINCIADEST", "VARCHAR(4)"), testo("NAZIONEDEST", l.Nazione),
            col("CAUSALETRASPORTO", "VARCHAR(10)"), col("DATAINIZIOTRASP", "DATE"),  col("ORAINIZIOTRASP", tipoOra),
            col("TRASPORTOACURA", "VARCHAR(20)"), col("VETTORE", "VARCHAR(10)"),     col("PORTO", "VARCHAR(10)"),
            col("PESO", "DECIMAL(15,3)"),         col("COLLI", "INTEGER"),           col("ASPETTOBENI", "VARCHAR(40)"),
            col("SPESETRASPORTO", importo),       col("SPESEIMBALLO", importo),      col("LUOGODIPARTENZA", "VARCHAR(10)")};
}

// DDT gets its columns over several calls, which addColumns gathers under one table.
// CODICEPAGAMENTO reaches DDT twice, from the outgoing-note list and from
// ColonneBancaFatturazione, both times as VARCHAR(10); change the two together.
void DichiaraSchemaTrasporto(Schema& s)
{
    const char* const importo = "DECIMAL(15,2)";
    // Every header the transport dialog serves.
    for (const char* t : {"DDT", "DDTCAR", "CORRISP", "FATTURE", "FATTURECAR"})
        s.addColumns(QString::fromLatin1(t), {
                                                 col("CAUSALETRASPORTO", "VARCHAR(10)"),
                                                 col("PORTO", "VARCHAR(10)"),
                                                 col("TRASPORTOACURA", "VARCHAR(20)"),
                                                 col("VETTORE", "VARCHAR(10)"),
                                                 col("DATAINIZIOTRASP", "DATE"),
                                                 col("ORAINIZIOTRASP", "TIME"),
                                                 col("PESO", "DECIMAL(15,3)"),
                                                 col("COLLI", "INTEGER"),
                                                 col("ASPETTOBENI", "VARCHAR(40)"),
                                                 col("SPESETRASPORTO", importo),
                                                 col("SPESEIMBALLO", importo),
                                                 col("DIMENSIONI", "VARCHAR(40)"),
                                                 col("TRACKING", "VARCHAR(60)"),
                                             });
    // Each header of the loop above gets exactly one goods date: departure for DDT, FATTURE and
    // CORRISP, arrival for DDTCAR and FATTURECAR on the next line. A statement that serves both
    // groups cannot use one column name.
    for (const char* t : {"DDT", "FATTURE", "CORRISP"}) s.addColumns(QString::fromLatin1(t), {col("DATAPARTENZAMERCE", "DATE")});
    for (const char* t : {"DDTCAR", "FATTURECAR"}) s.addColumns(QString::fromLatin1(t), {col("DATAARRIVOMERCE", "DATE")});
    // Outgoing notes: cash on delivery, the courier's contact data, the
    // payment, the destination and the shipment state.
    s.addColumns(QStringLiteral("DDT"), {
                                            col("CONTRASSEGNO", "SMALLINT"),
                                            col("IMPORTOCONTRASSEGNO", importo),
                                            col("TRASPORTO_MAIL", "VARCHAR(35)"),
                                            col("TRASPORTO_TELEFONO", "VARCHAR(16)"),
                                            col("TRASPORTO_SERVIZI", "VARCHAR(20)"),
                                            col("CODICEPAGAMENTO", "VARCHAR(10)"),
                                            col("RAGSOCDEST", "VARCHAR(60)"),
                                            col("NAZIONEDEST", "VARCHAR(4)"),
                                            col("STATUS_SPEDIZ", "VARCHAR(10)"),
                                        });

    // The invoicing data of transport notes, set by the invoice holder
    // dialog, and the exchange rate of currencies.
    for (const char* t : {"DDT", "DDTCAR"}) {
        std::vector<ColumnDecl> c = ColonneBancaFatturazione();
        // INFO1 is a number here, while the column of that name in ORDC is text, so code that
        // serves several headers must not assume one type. INFO3, which DDT alone gets below, is
        // text too.
        c.push_back(col("INFO1", "DECIMAL(15,4)"));
        c.push_back(col("INFO2", "DECIMAL(15,4)"));
        const std::vector<ColumnDecl> v = ColonneAgenteValuta();
        c.insert(c.end(), v.begin(), v.end());
        c.push_back(col("TOTALEIMPONIBILE", importo));
        s.addColumns(QString::fromLatin1(t), c);
    }
    s.addColumns(QStringLiteral("DDT"), {col("INFO3", "VARCHAR(50)")});
    s.addColumns(QStringLiteral("DIVISE"), {col("CAMBIO", "DECIMAL(15,6)")});

    // The row columns weight and parcels are computed from.
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR", "RCORRISP", "RIGHE", "RIGHEFATTURECAR"})
        s.addColumns(QString::fromLatin1(t), {col("ESTENSIONECODICE", "VARCHAR(3)")});
    // ESTENSIONECODICE goes on invoice and receipt rows as well, but SERIALECARTONE is declared
    // for the two transport-note tables alone, so a statement shared by all the row tables cannot
    // name it.
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR"}) s.addColumns(QString::fromLatin1(t), {col("SERIALECARTONE", "VARCHAR(30)")});

    // Aspects of the goods, and the courier's collection mode per payment.
    s.addColumns(QStringLiteral("ASPETTO"), {col("CODICE", "VARCHAR(10)"), col("DESCRIZIONE", "VARCHAR(40)")});
    // The payment code has the ten characters of CODICEPAGAMENTO in the headers, so a code stored
    // there fits here without being cut.
    s.addColumns(QStringLiteral("GLSITA_TIPIINCASSO"), {
                                                           col("CODICEPAGAMENTOVELMORA", "VARCHAR(10)"),
                                                           col("CODICEGLS", "VARCHAR(10)"),
                                                           col("DESCRIZIONEGLS", "VARCHAR(40)"),
                                                       });

    // One courier shipment record per shipped document.
    {
        // ID is built by hand because its third field must be true, which col cannot set. It is
        // the column that becomes the primary key below.
        std::vector<ColumnDecl> c{ColumnDecl{QStringLiteral("ID"), QStringLiteral("INTEGER"), true, QString()}};
        for (const ColumnDecl& x : {
                 col("LINEA", "VARCHAR(10)"),
                 col("ID_DOC", "INTEGER"),
                 col("SHIPMENTREFERENCE", "VARCHAR(12)"),
                 col("IDENTIFICATIVOCONSEGNARAGGRUPP", "VARCHAR(40)"),
                 col("CONTATTO", "VARCHAR(30)"),
                 col("CODICEPRODOTTODHL", "VARCHAR(3)"),
                 col("VALOREPERDOGANA", importo),
                 col("VALUTAPERDOGANA", "VARCHAR(10)"),
                 col("MOTIVOESPORTAZIONE", "VARCHAR(1)"),
                 col("IVAMITTENTE", "VARCHAR(30)"),
                 col("VALORECONTRASSEGNO", importo),
                 col("FLAGRICHIESTACONTRASSEGNO", "SMALLINT"),
                 col("VALUTACONTRASSEGNO", "VARCHAR(3)"),
                 col("MODOINCASSOCONTRASSEGNO", "VARCHAR(1)"),
                 col("DESCRIZIONE", "VARCHAR(30)"),
                 col("NOTE1", "VARCHAR(64)"),
                 col("NOTE2", "VARCHAR(64)"),
                 col("IDENTIFICATIVO_EXPORT", "VARCHAR(40)"),
                 col("DATA_EXPORT", "TIMESTAMP"),
                 col("SOGGETTO_EXPORT", "VARCHAR(40)"),
                 col("RIF_ORD_DEST", "VARCHAR(40)"),
                 col("STATUS_ELAB", "VARCHAR(1)"),
             })
            c.push_back(x);
        s.addColumns(QStringLiteral("DATI_SPEDIZ"), c);
        // The key is set only when the table has none, so a key that an earlier declaration gave
        // it is kept.
        TableDecl& t = s.table(QStringLiteral("DATI_SPEDIZ"));
        if (t.primaryKey.isEmpty()) t.primaryKey = {QStringLiteral("ID")};
        // The header tables count their ids separately, so a DDT 7 and a FATTURE 7 can both exist
        // and ID_DOC alone does not name a document. LINEA leads the index, so a search needs it
        // to profit; one on ID_DOC alone does not.
        s.addIndex(QStringLiteral("DATI_SPEDIZ"), {QStringLiteral("DATI_SPEDIZ_DOCUMENTO"), {QStringLiteral("LINEA"), QStringLiteral("ID_DOC")}});
        s.generator(QStringLiteral("IDDATI_SPEDIZCOUNTER"));
    }
}

} // namespace warf
