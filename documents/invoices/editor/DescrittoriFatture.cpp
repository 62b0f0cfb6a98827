/*
 * Fills the skeleton's settings for both invoice kinds from a single purchase flag, so values that
 * differ stand side by side and shared ones are written once. Each public function builds its
 * descriptor at the first call and returns the same constant object from then on. Editors of one
 * kind therefore share it, and nothing in it can depend on a window or a user.
 */
#include "documents/invoices/editor/DescrittoriFatture.h"

namespace warf {

namespace {

TDescrittoreDocumento descrittore(bool acquisto)
{
    TDescrittoreDocumento d;
    d.TipoLinea = acquisto ? QStringLiteral("FCAR") : QStringLiteral("FT");
    d.TabellaTestata = acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
    d.TabellaRighe = acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
    // Both rows tables name their link to the header alike, so this does not depend on the kind.
    d.ColonnaDocumento = QStringLiteral("CODICEFATTURA");
    d.Carico = acquisto;
    d.Titolo = acquisto ? QStringLiteral("Gestione Fatture di carico") : QStringLiteral("Gestione Fatture");
    d.SchedaTestata = acquisto ? QStringLiteral("FTCAR") : QStringLiteral("FT");
    d.ParametroUltimaLinea = acquisto ? QStringLiteral("UltimaLineaFTCar") : QStringLiteral("UltimaLineaFT");
    d.MessaggioLineaNonValida = acquisto ? QStringLiteral("Linea FATTURE di carico impostata non valida")
                                         : QStringLiteral("Linea FATTURE impostata non valida");
    d.MotivoMovimentato = acquisto ? QStringLiteral("CARICO MAGAZZINO GIA' EFFETTUATO")
                                   : QStringLiteral("SCARICO MAGAZZINO GIA' EFFETTUATO");
    d.PagineAggiuntive = {QStringLiteral("Barcode Ver"), QStringLiteral("Imballo Ver")};
    // Leaving the rows tab leaves the rows even when their closing stopped
    // on a check; closing the window does not close the rows (the close
    // rule refuses it while they hold changes).
    d.UscitaTestoAncheSeChiusuraFerma = true;
    d.ChiudiRigheAllaChiusura = false;
    // Sales and purchases share the window layout, but each list has its own: 5 for sales, 37 for
    // purchases.
    d.SituazioneFinestra = SituazioneFinestraFatture;
    d.SituazioneLista = acquisto ? SituazioneListaFattureCar : SituazioneListaFatture;
    return d;
}

} // namespace

const TDescrittoreDocumento& DescrittoreFatture()
{
    // Static, so the returned reference stays valid after the call.
    static const TDescrittoreDocumento d = descrittore(false);
    return d;
}

const TDescrittoreDocumento& DescrittoreFattureCar()
{
    static const TDescrittoreDocumento d = descrittore(true);
    return d;
}

} // namespace warf
