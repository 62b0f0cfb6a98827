/*
 * Prepares a company archive that a received invoice can be imported into, and gives the tests
 * their builders and readers. SetUp adds the columns and the master rows on top of the base
 * archive, and the documents module is then made on the first call of dm(). A test composes a
 * document with linea, documento and rata, imports it through that module and reads the result
 * back as text with righe or tabella. Those reads run in a transaction of their own, so they show
 * what was committed and not what the module still holds open. The legacy helpers write and read
 * Paradox tables under the user's working folder.
 */
#include "ArchivioRicevute.h"

#include "accounting/data/SchemaScadenze.h"
#include "einvoicing/ricevute/SchemaRicevute.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"

#include <QDir>

namespace ricevute_prova {

void ArchivioRicevute::SetUp()
{
    ArchivioNote::SetUp();
    lineeFatture();
    inst.companyStep(QStringLiteral("ArchivioRicevute"), [&] {
        // The schema goes in before the rows: the statements below name columns declared there,
        // such as CLASSSP2017 and DESCRIZIONERIDOTTA of CODIVA or CODICEPAGAMENTO of FORNITO.
        warf::Schema s;
        warf::DichiaraSchemaScadenze(s);
        warf::DichiaraSchemaRicevute(s);
        inst.applyCompanySchema(s);
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, "
                           "FATTURANOTACREDITO) VALUES ('NCA', 'FCAR1', 'Nota di credito acquisto', 'F', '1', 'N')"));
        // FTA here and the supplier 2000 below are updated, not inserted, so the earlier steps
        // must have made them; an UPDATE that finds no row raises no error.
        sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'F' WHERE TIPODOCUMENTO = 'FTA'"));
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO) VALUES (3, 'Bonifico 30 gg', 2)"));
        sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = 3 WHERE CODICE = '2000'"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 10, 'Iva 10%')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, CLASSSP2017) "
                           "VALUES (15, 0, 'Escl. art.15', 'N1')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, CLASSSP2017) "
                           "VALUES (16, 0, 'Non imp. art.8', 'N2.2')"));
        impostazione(QStringLiteral("FTE_LineaImport"), QStringLiteral("FCAR1"));
        impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    });
    QDir().mkpath(cartellaLavoro());
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory di lavoro"), cartellaLavoro());
}

void ArchivioRicevute::TearDown()
{
    // The module works on the base fixture's context, so it has to go before that is torn down.
    dm_.reset();
    ArchivioNote::TearDown();
}

warf::TDataModuleLert& ArchivioRicevute::dm()
{
    if (!dm_) dm_ = std::make_unique<warf::TDataModuleLert>(contesto(utente));
    return *dm_;
}

TFTE_Riga ArchivioRicevute::linea(const QString& descrizione, double quantita, double prezzo, int codIva)
{
    TFTE_Riga r;
    r.Descrizione = descrizione;
    r.Quantita = quantita;
    r.PrezzoUnitario = prezzo;
    // A zero quantity counts as one in the total only: quantity 0 at 7.80 gives 7.80, while
    // Quantita itself stays 0 for the import to deal with.
    r.PrezzoTotale = (quantita == 0 ? 1 : quantita) * prezzo;
    r.CodiceIVA = codIva;
    // The code doubles as the rate, 22 for 22 %, except for 15 and 16, which are the zero-rate
    // codes of the archive.
    r.AliquotaIVA = codIva == 15 || codIva == 16 ? 0 : codIva;
    return r;
}

TFTE_Documento ArchivioRicevute::documento(const QList<TFTE_Riga>& righe, const QString& numero)
{
    TFTE_Documento d;
    d.Data = QDate(2025, 3, 10);
    d.Numero = numero;
    double totale = 0;
    for (const TFTE_Riga& r : righe) {
        d.AggiungiRiga(r);
        totale += r.PrezzoTotale;
    }
    // The total is the sum of the lines without VAT, so 2 x 50 gives 100 and not 122; no VAT
    // summary is added either.
    d.ImportoTotaleDocumento = totale;
    return d;
}

void ArchivioRicevute::rata(TFTE_Documento& d, int n, const QDate& scadenza, double importo)
{
    // Only number, date and amount are filled in; the count of instalments is not, and neither is
    // the document's total adjusted.
    warf::TScadenza s;
    s.NUMERORATA = qint16(n);
    s.DATASCADENZA = scadenza;
    s.IMPORTORATA = importo;
    d.Scadenze.append(s);
}

QStringList ArchivioRicevute::tabella(const QString& testo)
{
    QStringList r;
    plat::Database& db = (*contesto(utente))->IBDatabase1;
    warf::TransazioneLettura t(&db);
    // Declared after the transaction so that it is destroyed before it.
    plat::Statement s(&db, t.get());
    s.setSql(testo);
    s.execQuery();
    while (!s.eof()) {
        QStringList c;
        for (int i = 0; i < s.fieldCount(); ++i) {
            const plat::Value v = s.field(i);
            c << (v.isNull() ? QStringLiteral("-") : v.asString());
        }
        r << c.join(QLatin1Char('|'));
        s.next();
    }
    return r;
}

QStringList ArchivioRicevute::righe(qint64 id)
{
    return tabella(QStringLiteral("SELECT NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITA, PREZZOUNITARIO, "
                                  "SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA, CONTO "
                                  "FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1 ORDER BY NRIGA")
                       .arg(id));
}

std::vector<plat::CampoParadox> ArchivioRicevute::campiScadenze(bool conIBAN)
{
    std::vector<plat::CampoParadox> c = {
        {QStringLiteral("DataDocumento"), 'D'},          {QStringLiteral("NumeroDocumento"), 'A', 12},
        {QStringLiteral("CodicePersona"), 'A', 10},      {QStringLiteral("NumeroRata"), 'I'},
        {QStringLiteral("TotaleRate"), 'I'},             {QStringLiteral("DataScadenza"), 'D'},
        {QStringLiteral("CodiceInterno"), 'I'},          {QStringLiteral("CodicePagamento"), 'A', 10},
        {QStringLiteral("TipoPagamento"), 'I'},          {QStringLiteral("ImportoRata"), 'N'},
        {QStringLiteral("ImportoDocumento"), 'N'},       {QStringLiteral("CodiceBancaAppoggio"), 'I'},
        {QStringLiteral("DescrizioneBanca"), 'A', 55},   {QStringLiteral("CodiceBancaABI"), 'A', 8},
        {QStringLiteral("CodiceSportelloCAB"), 'A', 6},  {QStringLiteral("NContoCorrente"), 'A', 20},
        {QStringLiteral("Note"), 'A', 100},              {QStringLiteral("EmessaRichiestaPagamento"), 'I'},
        {QStringLiteral("Pagato"), 'I'},                 {QStringLiteral("CodiceNsBanca"), 'I'},
        {QStringLiteral("Contabilizzato"), 'I'},         {QStringLiteral("TipoDoc"), 'I'},
        {QStringLiteral("Raggruppato"), 'I'},            {QStringLiteral("CodiceIntRaggrupp"), 'I'},
        {QStringLiteral("Cin"), 'A', 1},
    };
    // The optional fields go last, so the others keep their position in both layouts.
    if (conIBAN) {
        c.push_back({QStringLiteral("CodiceIBAN"), 'A', 34});
        c.push_back({QStringLiteral("CodicePersonaAlternativo"), 'A', 10});
    }
    return c;
}

void ArchivioRicevute::scriviLegacy(const QString& sottoCartella, const QString& nome,
                                    const std::vector<plat::CampoParadox>& campi,
                                    const std::vector<plat::RecordParadox>& righe)
{
    QDir().mkpath(cartellaLavoro() + sottoCartella);
    QString errore;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(plat::scriviTabellaParadox(fileLegacy(sottoCartella, nome), campi, righe, errore)) << errore.toStdString();
}

std::vector<plat::RecordParadox> ArchivioRicevute::leggiLegacy(const QString& sottoCartella, const QString& nome)
{
    std::vector<plat::RecordParadox> r;
    QString errore;
    // EXPECT, because ASSERT cannot be used in a function that returns a value; on failure the
    // caller gets whatever was read.
    EXPECT_TRUE(plat::leggiTabellaParadox(fileLegacy(sottoCartella, nome), r, errore)) << errore.toStdString();
    return r;
}

} // namespace ricevute_prova
