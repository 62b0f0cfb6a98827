#pragma once
// The look-ups of a document header that are the same on every header page:
// the bank search and its decoding, the payment search (the hooks module's
// function 5 or the universal search on PAGAMENT) and the vehicle's data.
#include <QString>
#include <array>

class QLineEdit;

namespace plat {
class Query;
}

namespace warf {

struct TRichiestaApertura;

class TDataModuleLert;
class TTabXForm;

// A bank as the header shows it: the name, "DESCRIZIONE Ag. AGENZIA" when
// the bank has an agency, cut to the 55 characters of the header column.
struct TBancaTestata {
    QString Banca, Abi, Cab, Conto;
};
QString NomeBancaTestata(const QString& descrizione, const QString& agenzia);
// The BANCHE row of `codice` on `q`; false (nothing read) for a code that is
// no whole number or names no bank. Without `conAgenzia` the name is the
// bank's description alone, as it is.
bool LeggiBancaTestata(plat::Query& q, const QString& codice, TBancaTestata& banca, bool conAgenzia = true);

// The universal search on BANCHE (project `progetto`, situations 41 and 42)
// positioned on `corrente`: true with the chosen code, false when nothing
// was chosen, the library is missing or the call failed (told).
bool RicercaBancaTestata(TTabXForm* contesto, int progetto, const QString& corrente, QString& codice);

// The payment search: with the hooks module's function 5 switched on and
// the instalments not kept by the company (`contabilitaInterna`), the
// hook's answer; else the universal search on PAGAMENT (situations 53 and
// 54). True with the code to put in the box (the hook's answer may be
// empty), false when nothing was chosen. Without `conFunzioneEsterna` the
// hook is never asked.
bool RicercaPagamentoTestata(TDataModuleLert* modulo, TTabXForm* contesto, bool contabilitaInterna,
                             const QString& corrente, QString& codice, bool conFunzioneEsterna = true);

// The universal search on CODIVA (project `progetto`, situations 43 and 44)
// positioned on `corrente`: true with the chosen code, false when nothing
// was chosen, the library is missing or the call failed (told).
bool RicercaCodIvaTestata(TTabXForm* contesto, int progetto, const QString& corrente, QString& codice);
// The extended description of the VAT code, read on a read transaction of
// its own; empty for a code that is no whole number or names none.
QString DescrizioneCodIvaTestata(TTabXForm* contesto, const QString& codice);

// The vehicle's brand, model, version, plate, chassis, engine type and
// warranty start, read on a read transaction of its own; all empty for an
// empty or unknown code.
using TDatiVeicolo = std::array<QString, 7>;
TDatiVeicolo LeggiDatiVeicolo(TTabXForm* contesto, const QString& codice);
// Whether the vehicle `codice` is registered (a read of its own).
bool VeicoloEsistente(TTabXForm* contesto, const QString& codice);
// The store check of a header's vehicle: empty when the code is empty or
// names a vehicle of `cliente`, else what to tell ("codice veicolo
// inesistente" for a code that names no vehicle, rather than another
// customer's).
QString ErroreVeicoloTestata(TDataModuleLert* modulo, const QString& veicolo, const QString& cliente);

// Hooks the vehicle typed in `codiceVeicolo`: remembered in `agganciato`;
// with a module, its customer goes into `codiceCliente` (emptied for a
// vehicle without customer). True when a customer was put there: the header
// then hooks that customer. An empty code changes nothing else.
bool AgganciaVeicoloTestata(TDataModuleLert* modulo, QLineEdit* codiceVeicolo, QString& agganciato,
                            QLineEdit* codiceCliente);
// The vehicle register opened for a search with `r`: the chosen code goes
// into `codiceVeicolo`, which takes the focus. False when nothing was chosen.
bool RicercaVeicoloTestata(TRichiestaApertura& r, QLineEdit* codiceVeicolo);

} // namespace warf
