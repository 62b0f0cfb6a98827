#pragma once
// The code and description proposals of the new-article code dialogs, as
// functions of the values chosen: the composition from prefix, customer,
// classifications and ID; the service code of classifications 7 to 11;
// two article codes joined; the carton code of an article and a carton
// type. No widget, no archive.
#include <QString>
#include <array>
#include <optional>

#include "articles/data/ListeClassificazioni.h"

namespace warf {

class TTabXForm;
class TDataModuleWarf;

struct TPropostaCodice {
    QString Codice, Descrizione;
};

// A whole number 0 .. 255, or `predefinito` when the text is none.
int NumeroParametroComposizione(const QString& testo, int predefinito);

// The company switches of the composition from classifications.
struct TParametriCompCodice {
    QString Prefisso;
    bool AbilitaPrefisso = false, AbilitaCodCli = false, AbilitaID = false;
    int NCarCli = 3, NCarID = 5;
    std::array<bool, 7> AbilitaClass = {};   // classifications 1 .. 7 at 0 .. 6
    std::array<bool, 5> Collega = {};        // list k+1 linked to list k, k = 1 .. 5 at 0 .. 4
    // Read from the company settings (never per user).
    static TParametriCompCodice Leggi(TTabXForm& ctx);
};

// The chosen entry of each list, none where no row is chosen.
using TScelteClassificazioni = std::array<std::optional<TVoceClassificazione>, 7>;

// Prefix, the customer code's last NCarCli characters, the DESCRIZIONE of
// each chosen enabled list in order, the ID zero-filled to NCarID; the
// description from the chosen entries' DESCRIZIONE2 joined by one blank.
// Not cut: the code may exceed what the user can type.
TPropostaCodice PropostaCompCodice(const TParametriCompCodice& p, const QString& cliente,
                                   const TScelteClassificazioni& scelte, const QString& idNuovoArticolo);

// Five segments of three characters, one per list 7 .. 11 (the first three
// of DESCRIZIONE2 zero-filled on the left, "000" without a choice); the
// description from the DESCRIZIONE1 texts joined by one blank, cut to 50.
TPropostaCodice PropostaCompCodiceSer(const std::array<std::optional<TVoceClassificazione>, 5>& scelte);

// The two codes and the two descriptions joined by "_", cut to 30 and 50.
TPropostaCodice PropostaAssemblaCod(const QString& codice1, const QString& descrizione1, const QString& codice2,
                                    const QString& descrizione2);

// The carton code: the article code followed by the carton type when that
// is at most 20 characters; otherwise empty, with the concatenation warning
// in `avviso`.
std::optional<QString> CodiceCartone(const QString& articolo, const QString& tipoCartone, QString& avviso);

} // namespace warf
