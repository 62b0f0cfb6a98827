// The ZEPPOLINAKS synthesis of an invoice's rows into the current user's
// rows of ST_FT_R_ZEPPOLINAKS, and the statement that reads them back.
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/invoices/SintesiZeppolinaKS.h"
#include "printing/invoices/StFattureForm.h"

namespace warf {

// The text goes out as three lines in SELECT, FROM, ORDER BY sequence and leaves :UTENTE to be
// bound before it runs. The typed NULLs stand in for columns the work table is not filled with.
void TStFattureForm::ComponiSqlSintesiZeppolinaKS(QStringList& righe) const
{
    righe << QStringLiteral("SELECT A.CODICEARTICOLO, A.ESTENSIONECODICE, CAST(NULL AS VARCHAR(30)) AS CODICEARTICOLOCLIFOR, "
                            "CAST(NULL AS VARCHAR(30)) AS CODICE2, A.DESCRIZIONE, A.UDM, A.QUANTITA, A.PREZZOUNITARIO, "
                            "A.SCONTO, A.SCONTO2, A.SCONTO3, A.IMPORTO, A.CODIVA, B.ALIQUOTA, "
                            "CAST(NULL AS BLOB SUB_TYPE TEXT) AS NOTE, CAST(NULL AS NUMERIC(18,4)) AS PERCPROVVIGIONE, "
                            "CAST(NULL AS INTEGER) AS AGENTE, CAST(NULL AS VARCHAR(30)) AS INFO7, A.NRIGA");
    // Headings and empty records carry a null CODIVA; an inner join would drop them, the LEFT JOIN
    // keeps them with a null ALIQUOTA.
    righe << QStringLiteral("FROM ST_FT_R_ZEPPOLINAKS A LEFT JOIN CODIVA B ON B.CODICE = A.CODIVA WHERE A.UTENTE = :UTENTE");
    righe << QStringLiteral("ORDER BY A.NRIGA");
}

bool TStFattureForm::PreparaRigheZeppolinaKS()
{
    // Prepara comes first, or the new rows would be added to those of the user's previous
    // synthesis. A failure in either step ends here as a message and false.
    try {
        TSintesiZeppolinaKS sintesi(ModuloDocumenti(), IdDocumento);
        sintesi.Prepara();
        sintesi.Elabora();
        return true;
    } catch (const std::exception&) {
        Avviso(QStringLiteral("Operazione non consentita") + QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        return false;
    }
}

} // namespace warf
