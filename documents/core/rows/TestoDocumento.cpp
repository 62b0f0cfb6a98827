/*
 * Keeps one document's rows, header and totals consistent between the archive and the in-memory
 * table of the row core it owns. A load runs iniziaCaricamento first, then the derived kind fills
 * Testata, then caricaRighe or trattieniRighe ends it; the header must be filled before
 * caricaRighe because its date picks the rounding decimals. Edits then go through
 * CalcolaImportoRiga, which sums the rows in memory again, while caricaRighe and Memorizza take
 * both totals from the stored rows. RigheTrattenute, set when rows are withheld, blocks saving
 * until the next load.
 */
#include "documents/core/rows/TestoDocumento.h"

#include <utility>

#include "documents/core/rows/CampiRiga.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

TDecimaliTesto DecimaliDaMagazzino(const TDataModuleWarf* magazzino)
{
    if (!magazzino) return {};
    QDate inizio;
    // A failed parse resets the date, so text that is no date means no start of rounding rather
    // than whatever the call left in it.
    if (!plat::strToDate(magazzino->DataIniArrotondTestoDoc.trimmed(), inizio)) inizio = QDate();
    return {magazzino->Decimali, magazzino->DecimaliImportiTot, inizio};
}

bool ChiedeDescrizione2(const QString& noteTecniche)
{
    return noteTecniche.contains(QStringLiteral("<DESCRIZIONE2 NEI DOC=SI>"), Qt::CaseInsensitive);
}

void AvvisaEsenzioneSenzaCodice(QWidget* genitore)
{
    plat::messageDlg(QStringLiteral("Il documento è in regime di esenzione IVA ma non è stato configurato il Cod. IVA "
                                    "esenzione nelle impostazioni"),
                     plat::MsgType::Warning, plat::mbOK, 0, genitore);
}

double ImponibileDopoImporto(TRigheDocumento& righe, int decimali)
{
    righe.CalcolaImportoRiga(decimali);
    return Arrotonda(decimali, righe.ImponibileInMemoria());
}

double ImponibileSenzaRigaCorrente(TRigheDocumento& righe, int decimali)
{
    plat::MemTable& t = righe.TableTesto;
    // recNo() names the row to leave out; -1 on an empty table leaves out none.
    return Arrotonda(decimali, righe.ImponibileInMemoria(t.isEmpty() ? -1 : t.recNo()));
}

TTestoDocumento::TTestoDocumento(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato,
                                 TImpostazioniRighe impostazioni, TRegoleTesto regole)
    : db_(db), tr_(tr), regole_(regole),
      righe_(std::make_unique<TRigheDocumento>(db, tr, stato, std::move(impostazioni)))
{
}

TTestoDocumento::~TTestoDocumento() = default;

int TTestoDocumento::DecimaliImporti() const
{
    // Without the SenzaDataOggi rule an invalid date goes on as it is to DecimaliPerData.
    const QDate data = regole_.SenzaDataOggi && !Testata.DataDocumento.isValid() ? QDate::currentDate()
                                                                                 : Testata.DataDocumento;
    return DecimaliPerData(Decimali.Decimali, Decimali.DecimaliImportiTot, Decimali.InizioArrotondamento, data);
}

TTotaliRighe TTestoDocumento::totaliMostrati(const QString& id, TTotaliRighe t) const
{
    if (regole_.TotaleIvato)
        if (const std::optional<double> ivato = regole_.TotaleIvato(id)) t.Totali.TotaleIvato = *ivato;
    // Runs after the kind's own total with VAT has been put in, so that both figures shown agree.
    if (regole_.TotaleDocumentoIvato) t.Totali.TotaleDocumento = t.Totali.TotaleIvato;
    return t;
}

void TTestoDocumento::iniziaCaricamento()
{
    Descrizione2NeiDoc = false;
    RigheTrattenute = false;
    TotaleImponibile = 0;
    Totali = {};
    Testata = {};
    // The load that follows tells the grid once of the rows it brings.
    righe_->SvuotaPerCaricamento();
}

bool TTestoDocumento::trattieniRighe()
{
    // Ends here the emptying begun by iniziaCaricamento, since no caricaRighe follows to tell the
    // grid.
    righe_->FineSvuotamento();
    RigheTrattenute = true;
    AvvisaEsenzioneSenzaCodice(Genitore);
    return false;
}

bool TTestoDocumento::caricaRighe(const QString& id, const QStringList& ordine)
{
    const TCaricamentoRighe c = righe_->Carica(id, ordine);
    TotaleImponibile = Arrotonda(DecimaliImporti(), c.Imponibile);
    // The rows just read are the stored rows: their totals need not read them again.
    Totali = totaliMostrati(id, righe_->TotaliDopoCaricamento(id, 0, 0));
    righeLette(c);
    // The load told the rows' controls and listeners of its first row; only
    // a table moved since goes back to it.
    if (righe_->TableTesto.recNo() > 0) righe_->TableTesto.first();
    return true;
}

bool TTestoDocumento::Memorizza(const QString& id)
{
    if (RigheTrattenute) {
        AvvisaEsenzioneSenzaCodice(Genitore);
        return false;
    }
    if (!MemorizzaRigheConMessaggi(*righe_, id, Genitore)) return false;
    // The rows in memory are now the stored ones: their totals need not
    // read them again.
    Totali = totaliMostrati(id, righe_->TotaliDopoCaricamento(id, 0, 0));
    // The running total as stored: a kit counted once, whatever the edits
    // added up meanwhile.
    TotaleImponibile = Arrotonda(DecimaliImporti(), Totali.Totali.Imponibile);
    return true;
}

void TTestoDocumento::RicalcolaTotaleIvato(const QString& id)
{
    Totali = totaliMostrati(id, righe_->RicalcolaTotaleIvato(id, 0, 0));
}

bool TTestoDocumento::CalcolaImportoRiga()
{
    if (righe_->AggiuntaInCorso()) {
        // During a bulk addition the sum is put off; only the fact that an amount changed is
        // remembered for FineAggiunta.
        const auto [vecchio, nuovo] = righe_->CalcolaImportoRiga(DecimaliImporti());
        if (nuovo != vecchio) importiInAggiunta_ = true;
        return false;
    }
    const double prima = TotaleImponibile;
    TotaleImponibile = ImponibileDopoImporto(*righe_, DecimaliImporti());
    return TotaleImponibile != prima;
}

void TTestoDocumento::IniziaAggiunta()
{
    // Tested before the call below, which puts an addition in course: a nested start must keep the
    // changes already noted by the outer one.
    if (!righe_->AggiuntaInCorso()) importiInAggiunta_ = false;
    righe_->IniziaAggiunta();
}

bool TTestoDocumento::FineAggiunta()
{
    if (!righe_->FineAggiunta()) return false;
    const double prima = TotaleImponibile;
    TotaleImponibile = Arrotonda(DecimaliImporti(), righe_->ImponibileInMemoria());
    // Rows changing by +5 and -5 leave the total equal, yet the stored totals are out of date, so
    // the flag also gives true.
    return TotaleImponibile != prima || std::exchange(importiInAggiunta_, false);
}

void TTestoDocumento::ConteggiaEliminazione(bool tutte)
{
    TotaleImponibile = tutte ? 0 : ImponibileSenzaRigaCorrente(*righe_, DecimaliImporti());
}

} // namespace warf
