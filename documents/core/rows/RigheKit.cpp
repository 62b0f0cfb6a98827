#include "documents/core/rows/RigheKit.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "documents/core/rows/RigheDocumento.h"
#include "platform/data/MemTable.h"

namespace warf {

namespace {

using distinta::TCollegamentoRigaKit;
using distinta::TRigaEsplosa;
using distinta::TValoriRigaKit;

void scrivi(plat::MemTable& t, const char* colonna, const std::optional<QVariant>& v)
{
    if (!v) return;
    if (plat::Field* f = t.findField(QString::fromLatin1(colonna))) f->setValue(*v);
}

bool vuoto(plat::MemTable& t, const char* colonna)
{
    const plat::Field* f = t.findField(QString::fromLatin1(colonna));
    return !f || f->isNull() || f->asString().trimmed().isEmpty();
}

void scriviValori(plat::MemTable& t, const TValoriRigaKit& v, bool udmSeVuota)
{
    scrivi(t, "CODICEARTICOLO", v.Codice);
    scrivi(t, "ESTENSIONECODICE", v.Estensione);
    scrivi(t, "DESCRIZIONE", v.Descrizione);
    if (!udmSeVuota || vuoto(t, "UDM")) scrivi(t, "UDM", v.Udm);
    scrivi(t, "QUANTITAINCIFRE", v.Quantita);
    scrivi(t, "PREZZOUNITARIO", v.Prezzo);
    scrivi(t, "SCONTO", v.Sconto1);
    scrivi(t, "SCONTO2", v.Sconto2);
    scrivi(t, "SCONTO3", v.Sconto3);
    scrivi(t, "CODIVA", v.CodIva);
    scrivi(t, "PERCPROVVIGIONE", v.Provvigione);
    scrivi(t, "NOTE", v.Note);
}

void inModifica(plat::MemTable& t)
{
    if (!t.isEditing()) t.edit();
}

} // namespace

void ScriviRigheKit(const TScritturaRighe& s, const std::vector<TRigaEsplosa>& righe,
                    const TAgganciaPerCodice& agganciaPerCodice)
{
    plat::MemTable& t = s.Righe->TableTesto;
    const QSignalBlocker distacco(s.Codice);
    for (const TRigaEsplosa& r : righe) {
        if (r.Corrente) {
            inModifica(t);
        } else {
            if (t.isEditing()) t.post();
            s.NuovaRiga();
            inModifica(t);
            if (r.PerNuovoInserimento) return;
        }
        scriviValori(t, r.Valori, r.UdmSeVuota);
        // The link shows its own message when it fails; the row is
        // completed all the same.
        if (r.Collegamento == TCollegamentoRigaKit::PerCodice && agganciaPerCodice)
            agganciaPerCodice(r.CodiceCollegamento, r.EstensioneCollegamento);
        else if (r.Collegamento == TCollegamentoRigaKit::Decodifica && s.DecodificaRigaArticolo)
            s.DecodificaRigaArticolo(r.CodiceCollegamento, r.EstensioneCollegamento);
        inModifica(t);
        scriviValori(t, r.DopoCollegamento, false);
        if (r.RicalcolaImporto && s.CalcolaImporto) s.CalcolaImporto();
        if (t.isEditing()) t.post();
        if (r.Elimina) s.Righe->EliminaRigaCorrente();
    }
}

} // namespace warf
