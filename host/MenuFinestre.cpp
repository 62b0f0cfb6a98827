/*
 * Turns export names into the Italian captions of the windows they open, and puts lists of such
 * names in natural order. The two functions don't depend on each other: the lookup reads a table
 * built on its first call, while the sort compares the export names alone and never their
 * captions. The table doesn't change once built, and the sort works in place on the caller's list
 * and keeps nothing between calls. A new opener therefore sorts correctly at once, but has no
 * caption until the table gets an entry for it.
 */
#include "host/MenuFinestre.h"

#include <QHash>
#include <algorithm>

namespace warfhost {

// The name must match a key exactly, letter case included, although OrdinaNaturale ignores case:
// "showmagformx" finds nothing, "ShowMagFormX" gives "Anagrafica magazzino".
QString DidascaliaFinestra(const QString& funzione)
{
    // The suite's menu entries of the module's windows (the windows' own
    // captions, without user and company).
    static const QHash<QString, QString> menu = [] {
        // Captions aren't unique: ShowInventarioFormX and ShowTermInventarioFormX both give
        // "Inventario magazzino". Code that has to get back to the export must keep the function
        // name, not look it up from the caption.
        QHash<QString, QString> m{
            {QStringLiteral("ShowMagazziniFormX"), QStringLiteral("Gestione magazzini")},
            {QStringLiteral("ShowSelMagFormD"), QStringLiteral("Selezione magazzino")},
            {QStringLiteral("ShowCauMag1FormX"), QStringLiteral("Causali di movimentazione magazzino 1")},
            {QStringLiteral("ShowCauOrdFormX"), QStringLiteral("Causali di movimentazione ordini")},
            {QStringLiteral("ShowPersMagFormX"), QStringLiteral("Personalizzazioni magazzino")},
            {QStringLiteral("ShowUbicazioniGiacenzeFormX"), QStringLiteral("Ubicazioni Giacenze di Magazzino")},
            {QStringLiteral("ShowMovMagFormX"), QStringLiteral("Movimenti di magazzino")},
            {QStringLiteral("ShowMovOrdFormX"), QStringLiteral("Movimenti ordini")},
            {QStringLiteral("ShowMagFormX"), QStringLiteral("Anagrafica magazzino")},
            {QStringLiteral("ShowStEtAnamFormX"), QStringLiteral("Stampa etic. mag.")},
            {QStringLiteral("ShowStEtAnam2FormX"), QStringLiteral("Stampa etic. mag. da coda")},
            {QStringLiteral("ShowRistampaEticQYFormX"), QStringLiteral("Ristampa etichette QY")},
            {QStringLiteral("ShowStampaCatMagFormX"), QStringLiteral("Stampa catalogo magazzino")},
            {QStringLiteral("ShowClientiFormX"), QStringLiteral("Anagrafica clienti")},
            {QStringLiteral("ShowFornitoFormX"), QStringLiteral("Anagrafica fornitori")},
            {QStringLiteral("ShowVeicoliMFormX"), QStringLiteral("Gestione veicoli")},
            {QStringLiteral("ShowListinoFormX"), QStringLiteral("Listino")},
            {QStringLiteral("ShowChiusureFormX"), QStringLiteral("Chiusure magazzino")},
            {QStringLiteral("ShowOperazioniMassiveFormX"), QStringLiteral("Operazioni massive")},
            {QStringLiteral("ShowDuplicaArtFormX"), QStringLiteral("Duplicazione automatica articoli")},
            {QStringLiteral("ShowBloccoArticoliFormX"), QStringLiteral("Blocca articoli")},
            {QStringLiteral("ShowManutMagFormX"), QStringLiteral("Manutenzione magazzino")},
            {QStringLiteral("ShowElabCateneFormX"), QStringLiteral("Valorizzazione catene")},
            {QStringLiteral("ShowElabKitFormX"), QStringLiteral("Elaborazioni kit")},
            {QStringLiteral("ShowImpoInventarioFormX"), QStringLiteral("Impostazioni inventario")},
            {QStringLiteral("ShowInventarioFormX"), QStringLiteral("Inventario magazzino")},
            {QStringLiteral("ShowTermInventarioFormX"), QStringLiteral("Inventario magazzino")},
            {QStringLiteral("ShowFastDDTFormX"), QStringLiteral("Fast DDT")},
            {QStringLiteral("ShowInventarioRiposizFormX"), QStringLiteral("Riposizionamento e inventario")},
            {QStringLiteral("ShowImpoInventarioRiposizFormX"), QStringLiteral("Impostazioni riposizionamento")},
            {QStringLiteral("ShowInventarioFashionFormX"), QStringLiteral("Inventario Fashion")},
            {QStringLiteral("ShowIntInventariFormX"), QStringLiteral("Interrogazione inventari")},
            {QStringLiteral("ShowExpInvSiglaFormX"), QStringLiteral("Export inventario per Sigla")},
            {QStringLiteral("ShowPosizioniFormX"), QStringLiteral("Gestione Ubicazioni")},
            {QStringLiteral("ShowStEtUbicazioniFormX"), QStringLiteral("Stampa etichette ubicazioni")},
            {QStringLiteral("ShowAzzeramentoQtaPresFormX"), QStringLiteral("Azzeramento q.tà presente magazzino")},
            {QStringLiteral("ShowProgDaApeFormX"), QStringLiteral("Forza aperture di magazzino")},
            {QStringLiteral("ShowRicProgMagFormX"), QStringLiteral("Ricalcolo progressivi magazzino")},
            {QStringLiteral("ShowAperturaSerialiFormX"), QStringLiteral("Apertura Seriali")},
            {QStringLiteral("ShowInventariFormX"), QStringLiteral("Inventari")},
            {QStringLiteral("ShowRettNegFormX"), QStringLiteral("Rettifiche su negativi")},
            {QStringLiteral("ShowRegoLisFormX"), QStringLiteral("Regolarizza listino")},
            {QStringLiteral("ShowRegoMagFormX"), QStringLiteral("Regolarizza anagrafica di magazzino")},
            {QStringLiteral("ShowArticoliSenzaImgFormX"), QStringLiteral("Trova articoli senza immagine collegata")},
            {QStringLiteral("ShowTrovaArtNoImgFormX"), QStringLiteral("Trova articoli senza immagine")},
            {QStringLiteral("ShowAggAnaMagDaLisFormX"), QStringLiteral("Aggiornamento anagrafica magazzino da listino")},
            {QStringLiteral("ShowElabExportWebFormX"), QStringLiteral("Export Web")},
            {QStringLiteral("ShowExportVenditaWebFormX"), QStringLiteral("Export vendita web")},
            {QStringLiteral("ShowExpRamotelFormX"), QStringLiteral("Export prodotti Ramotel")},
            {QStringLiteral("ShowSincLisDaAnaFormX"), QStringLiteral("Sincronizza listino da anagrafica e movimenti di magazzino")},
            {QStringLiteral("ShowRicFornPrefFormX"), QStringLiteral("Ricalcolo fornitori preferenziali")},
            {QStringLiteral("ShowOrdiniPortaleFormX"), QStringLiteral("Gestione Ordini Portale")},
            {QStringLiteral("ShowIntRioFormX"), QStringLiteral("Interrogazione articoli per riordino")},
            {QStringLiteral("ShowIntRioEFormX"), QStringLiteral("Interrogazione articoli per riordino estesa")},
            {QStringLiteral("ShowIntRio2FormX"), QStringLiteral("Riordino da consumi")},
            {QStringLiteral("ShowManRapidaLisFormX"), QStringLiteral("Manutenzione rapida listini")},
            {QStringLiteral("ShowCollaudiFormX"), QStringLiteral("Collaudi")},
            {QStringLiteral("ShowGenEANCod3FormX"), QStringLiteral("Assegna EAN su Codice3")},
            {QStringLiteral("ShowMagCalzFormX"), QStringLiteral("Anagrafica magazzino taglie")},
            {QStringLiteral("ShowImpCliZurFormX"), QStringLiteral("Import clienti Bexoni")},
            {QStringLiteral("ShowImpClassZonaAgeFormX"), QStringLiteral("Import classificazioni zone agenti")},
            {QStringLiteral("ShowImpZoneFormX"), QStringLiteral("Import zone")},
            {QStringLiteral("ShowImpAgentiFormX"), QStringLiteral("Import agenti")},
            {QStringLiteral("ShowGestioneFinestreZurFormX"), QStringLiteral("Gestione finestre")},
            {QStringLiteral("ShowAnnullaOrdineBexoniFormX"), QStringLiteral("Annulla ordine Bexoni")},
            {QStringLiteral("ShowAnnullaOrdineZurStoreFormX"), QStringLiteral("Annulla ordine Bexoni (negozi)")},
            {QStringLiteral("ShowCambioFinestraZurFormX"), QStringLiteral("Cambio finestra Bexoni")},
            {QStringLiteral("ShowImportAnamagZurFormX"), QStringLiteral("Importazione anamag")},
            {QStringLiteral("ShowImportaClassKELVX"), QStringLiteral("Importazione dati")},
            {QStringLiteral("ShowInventarioKELVFormX"), QStringLiteral("Inventario Bexoni")},
            {QStringLiteral("ShowSistBarCodeKELVFormX"), QStringLiteral("Sistemazione barcode su ordini")},
        };
        // The sixteen classification openers differ only in their number, so their entries are
        // generated. The number has no leading zero: n = 10 maps ShowClassList10FormX to
        // "Impostazione CLASSIFICAZIONE10". A seventeenth opener would need the upper limit
        // raised.
        for (int n = 1; n <= 16; ++n)
            m.insert(QStringLiteral("ShowClassList%1FormX").arg(n), QStringLiteral("Impostazione CLASSIFICAZIONE%1").arg(n));
        // The lambda runs once, when the function is first called; the language guards the
        // initialisation of a local static, so concurrent first calls still build one table. Being
        // const, it is only read afterwards.
        return m;
    }();
    // value() gives a default-constructed QString for an unknown key and adds no entry to the
    // table.
    return menu.value(funzione);
}

// Reorders the caller's list itself; no name is added, dropped or altered, and an empty list stays
// empty.
void OrdinaNaturale(QStringList& funzioni)
{
    // Runs of digits compare by their value, everything else without
    // regard to case.
    auto minore = [](const QString& a, const QString& b) {
        // Each name has its own position because equal numbers can have different lengths: after
        // "007" against "7" one index has moved by three and the other by one.
        int i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            // Numbers are compared only when both names have a digit here. A digit facing a letter
            // falls through to the plain character comparison below.
            if (a[i].isDigit() && b[j].isDigit()) {
                // fi and fj stop one past the end of each run. For ShowClassList2FormX and
                // ShowClassList10FormX both runs start at 13 and end at 14 and 15, giving 2 and
                // 10, so the first name sorts before the second; as plain text "1" would come
                // before "2".
                int fi = i, fj = j;
                while (fi < a.size() && a[fi].isDigit()) ++fi;
                while (fj < b.size() && b[fj].isDigit()) ++fj;
                // toULongLong gives 0 for a run too large for 64 bits, so two such runs count as
                // equal here and the rest of the names decides.
                const qulonglong na = a.mid(i, fi - i).toULongLong(), nb = b.mid(j, fj - j).toULongLong();
                if (na != nb) return na < nb;
                // Equal values, such as "02" and "2", don't settle the order: both positions jump
                // past their whole run and the comparison goes on with what follows.
                i = fi;
                j = fj;
                continue;
            }
            // The sign of the result gives the order and zero means the same letter apart from
            // case, so "showMag" and "ShowMag" go on to the next character.
            const int c = QString::compare(a.mid(i, 1), b.mid(j, 1), Qt::CaseInsensitive);
            if (c != 0) return c < 0;
            ++i;
            ++j;
        }
        // At least one name is used up here, so its remainder is 0 and the name that ends first
        // comes first: "ShowMag" precedes "ShowMagFormX". When both are used up, 0 < 0 is false,
        // as the sort requires of equivalent elements; using <= here would break that rule.
        return a.size() - i < b.size() - j;
    };
    // Names that differ only in case or in leading zeros are equivalent to the comparison; the
    // stable sort keeps them in the order they came in, so the result is repeatable.
    std::stable_sort(funzioni.begin(), funzioni.end(), minore);
}

} // namespace warfhost
