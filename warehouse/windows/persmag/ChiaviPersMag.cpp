/*
 * Builds two constant tables that describe a settings window: the keys, with their page, control,
 * caption, value list or range, and the groups that frame them. The key table is filled by small
 * helper functions, one per kind of control, and a last pass assigns groups, neighbours and notes
 * by key name. Both tables are created on first use and then stay unchanged, so references and
 * pointers handed out remain valid. The functions at the end look a key up by name and turn its
 * text value into a default, a list position, an on/off state or a bounded number. Groups and keys
 * are tied only by matching name strings.
 */
#include "warehouse/windows/persmag/ChiaviPersMag.h"

#include <QHash>

namespace warf {

// Derives the button name from the key name, so renaming a key also renames its button: the key
// "Info1" gives "ButtonInfo1".
QString TChiavePersMag::Pulsante() const { return QStringLiteral("Button") + QString::fromLatin1(Nome); }

namespace ChiaviPersMag {

namespace {

using T = TipoChiavePersMag;
namespace K = ChiaviPersMag;

// Decodes as UTF-8 because captions in this file contain characters such as "à" and "°". It also
// makes a copy, so the source buffer may be released as soon as the call returns.
QString s(const char* t) { return QString::fromUtf8(t); }

// Common base of the helpers below: a text column, not per user, no value list and a 0 to 0 range.
// The helpers then change only what their kind needs. The two texts are copied through s(), but
// nome is handed on as it is, so pass a constant that lives as long as the table.
TChiavePersMag voce(const char* nome, T tipo, int pagina, const char* controllo, const char* didascalia)
{
    // The initialiser is positional: its order must follow the members of TChiavePersMag, and a
    // member inserted in the middle of the struct shifts the values after it.
    TChiavePersMag c{nome, ColonnaTabX::Testo, false, tipo, pagina, s(controllo), s(didascalia), {}, {}, 0, 0, {}, {}, {}};
    return c;
}
TChiavePersMag sw(const char* n, int p, const char* c, const char* d) { return voce(n, T::Interruttore, p, c, d); }
// Differs from sw() in how a value is read: Acceso() takes any non-empty text other than "0" as on
// for this kind, while a plain switch is on only for "1". Swapping the two helpers changes the
// meaning of values such as "2".
TChiavePersMag swl(const char* n, int p, const char* c, const char* d) { return voce(n, T::InterruttoreLargo, p, c, d); }
TChiavePersMag tx(const char* n, int p, const char* c, const char* d) { return voce(n, T::Testo, p, c, d); }
// Changes only the column to Memo; the control kind stays Testo. A key that needs a memo control
// as well must set Tipo itself, as FiltroRicalcoli does.
TChiavePersMag memo(const char* n, int p, const char* c, const char* d)
{
    TChiavePersMag k = voce(n, T::Testo, p, c, d);
    k.Colonna = ColonnaTabX::Memo;
    return k;
}
// A choice among captions. voci holds what is displayed and valori what stands for it, matched by
// position, so when both are given they need the same length and order. The first value doubles as
// the default in Predefinito() and as the fallback in IndiceScelta().
TChiavePersMag rd(const char* n, int p, const char* c, const char* d, QStringList voci, QStringList valori = {})
{
    TChiavePersMag k = voce(n, T::Scelta, p, c, d);
    // Without explicit values the positions are used: three captions give "0", "1", "2". New
    // captions for such a key belong at the end, since inserting one in the middle gives existing
    // values another meaning. This runs before voci is moved from, because it needs its size.
    if (valori.isEmpty())
        for (int i = 0; i < voci.size(); ++i) valori << QString::number(i);
    k.Voci = std::move(voci);
    k.Valori = std::move(valori);
    return k;
}
// A combo whose entries may be left out; Voci is then empty in this table, as for LineaRiordOrdF.
TChiavePersMag cb(const char* n, int p, const char* c, const char* d, QStringList voci = {})
{
    TChiavePersMag k = voce(n, T::Combo, p, c, d);
    k.Voci = std::move(voci);
    return k;
}
// Takes no entries at all: for a ComboCodice key the table gives the kind and the caption, and
// Voci stays empty.
TChiavePersMag cc(const char* n, int p, const char* c, const char* d) { return voce(n, T::ComboCodice, p, c, d); }
// Both bounds are inclusive, and minimo is also the default and the result for unreadable text. It
// must not exceed massimo, because ValoreSpin() passes the pair to qBound.
TChiavePersMag sp(const char* n, int p, const char* c, const char* d, int minimo, int massimo)
{
    TChiavePersMag k = voce(n, T::Spin, p, c, d);
    k.Minimo = minimo;
    k.Massimo = massimo;
    return k;
}

// Starts with an empty entry, so that "no field" can be chosen: info(3) gives "", "INFO1",
// "INFO2", "INFO3", four entries in all.
QStringList info(int fino)
{
    QStringList l{QString()};
    for (int i = 1; i <= fino; ++i) l << QStringLiteral("INFO%1").arg(i);
    return l;
}

// Lists the groups page by page. A nested group comes after the group it names as its parent, for
// example GroupSomma after GroupQuantitaUtile. Names are plain strings that disponi() repeats, so
// a group renamed here must be renamed there too.
std::vector<TGruppoPersMag> costruisciGruppi()
{
    // The arguments are name, page, column within the page, enclosing group, caption and notes. An
    // empty padre marks a group that is not nested in another one.
    auto g = [](const char* nome, int pagina, int colonna, const char* padre, const char* didascalia,
                QStringList note = {}) {
        return TGruppoPersMag{s(nome), pagina, colonna, s(padre), s(didascalia), std::move(note)};
    };
    std::vector<TGruppoPersMag> v;
    // The bound is the number of pages, 0 to 10. A key placed on page 11 would get the group name
    // "GroupPagina11", which this table would not contain until the bound is raised.
    for (int p = 0; p < 11; ++p) {
        switch (p) {
        case 0:
            v.push_back(g("GroupPagina0", 0, 0, "", "",
                          {s("Personalizzazione delle diciture riportate nei pulsanti relativi alle classificazioni e ai "
                             "campi info dell'anagrafica articoli.")}));
            v.push_back(g("GroupClassificazioni", 0, 0, "", ""));
            v.push_back(g("GroupInfo", 0, 1, "", ""));
            v.push_back(g("GroupUDM2", 0, 1, "", ""));
            v.push_back(g("GroupOpzioniArticoli", 0, 2, "", ""));
            v.push_back(g("GroupAutomatismi", 0, 2, "", " Automatismi su nuovo articolo "));
            break;
        case 1:
            v.push_back(g("GroupPagina1", 1, 0, "", ""));
            v.push_back(g("GroupScontiBase", 1, 0, "", "Sconti Base", {s("Specificare una fascia con listino sconti base")}));
            v.push_back(g("GroupFasciaDefault", 1, 0, "", "",
                          {s("Quando ad un cliente non viene assegnata una fascia prezzi, se esiste la fascia di default "
                             "questa viene"),
                           s("dinamicamente collegata a quel cliente")}));
            v.push_back(g("GroupFasceEvidenza", 1, 1, "", "Fasce Evidenza Prezzi",
                          {s("Specificare le fascie di evidenza prezzi da vedere in Anagrafica di Magazzino")}));
            // Holds only its notes: disponi() puts no key in it. The same is true of
            // GroupRegoleCarichi and GroupRegoleScarichi on page 2.
            v.push_back(g("GroupSincronizzazione", 1, 1, "", "",
                          {s("Sincronizzazione storici prezzi. Le elaborazioni scorrono tutti gli articoli del magazzino"),
                           s("e riportano i prezzi nei listini oppure li assegnano agli articoli.")}));
            break;
        case 2:
            v.push_back(g("GroupPagina2", 2, 0, "", ""));
            v.push_back(g("GroupQuantitaUtile", 2, 0, "", "Quantità Utile",
                          {s("Specificare le opzioni per il calcolo della quantità utile dei prodotti di magazzino.")}));
            v.push_back(g("GroupSomma", 2, 0, "GroupQuantitaUtile", "Somma"));
            v.push_back(g("GroupSottrai", 2, 0, "GroupQuantitaUtile", "Sottrai"));
            v.push_back(g("GroupUbicazioni", 2, 0, "", "Ubicazioni"));
            v.push_back(g("GroupRegoleCarichi", 2, 0, "GroupUbicazioni", "Regole per Carichi Magazzino",
                          {s("Se non c'è storia mov, propone ubicazione di AnaMag"),
                           s("Se c'è storia mov, propone ubicazione ultimo carico"),
                           s("Modifica manuale dell'ubicazione con tasto F3")}));
            v.push_back(g("GroupRegoleScarichi", 2, 0, "GroupUbicazioni", "Regole per Scarichi Magazzino",
                          {s("Viene proposta l'ubicazione con meno quantità")}));
            v.push_back(g("GroupRiordino", 2, 1, "", " Riordino "));
            v.push_back(g("GroupOrdiniFornitori", 2, 1, "GroupRiordino", " Ordini fornitori "));
            v.push_back(g("GroupCausaliMonitoraggio", 2, 1, "GroupRiordino", "Causali per monitoraggio q venduta"));
            v.push_back(g("GroupCausaliPrezzoFornitore", 2, 1, "GroupRiordino", "Causali per calcolo prezzo fornitore"));
            break;
        case 3:
            v.push_back(g("GroupPagina3", 3, 0, "", "",
                          {s("Attenzione!!"),
                           s("La causale di chiusura non viene considerata per il ricalcolo delle quantità presenti."),
                           s("Entrambe le causali non vengono considerate per il ricalcolo prezzo medio.")}));
            break;
        case 5:
            v.push_back(g("GroupPagina5", 5, 0, "", ""));
            v.push_back(g("GroupRicalcoloFiltro", 5, 0, "", " Ricalcolo dopo import listino anamag in modo sconti base "));
            v.push_back(g("GroupRicalcoliListino", 5, 1, "", " Ricalcoli listino "));
            break;
        case 6:
            // Page 6 separates per-user settings from shared ones. AspettoAnagrafica, which is
            // marked PerUtente, is moved to this group, while ModalitaFornMag stays in
            // GroupPagina6 by default, so the two notes describe the keys beneath them.
            v.push_back(g("GroupPaginaUtente6", 6, 0, "", "", {s("(opzione per utente)")}));
            v.push_back(g("GroupPagina6", 6, 0, "", "", {s("(opzione comune per tutti gli utenti)")}));
            v.push_back(g("GroupDecimaliDistinta", 6, 0, "", " Decimali quantità distinta "));
            v.push_back(g("GroupDistinte", 6, 1, "", ""));
            v.push_back(g("GroupAnagrafica", 6, 2, "", ""));
            break;
        case 7:
            v.push_back(g("GroupPagina7", 7, 0, "", ""));
            v.push_back(g("GroupSeriali", 7, 1, "", ""));
            break;
        case 8:
            v.push_back(g("GroupPagina8", 8, 0, "", ""));
            v.push_back(g("GroupInfo2", 8, 1, "", ""));
            break;
        case 9:
            v.push_back(g("GroupPagina9", 9, 0, "", ""));
            v.push_back(g("GroupNascondiArticoli", 9, 0, "", " Nascondi articoli su ANAMAG "));
            break;
        case 10:
            v.push_back(g("GroupPagina10", 10, 0, "", ""));
            v.push_back(g("GroupFastDDT", 10, 0, "", "Fast DDT"));
            break;
        // Only page 4 gets here. The name is taken from GruppoPagina() so that it equals the
        // default group disponi() gives to the keys of that page.
        default: v.push_back(g("", p, 0, "", "")); v.back().Nome = GruppoPagina(p); break;
        }
    }
    return v;
}

// The group, the note and the row of each key; a key not named here stands
// in the group of its page.
void disponi(std::vector<TChiavePersMag>& t)
{
    // Local index of pointers into t, valid only while the vector does not grow. Trova() cannot be
    // used instead: it calls Tutte(), whose static table is still being built at this point, and
    // re-entering that initialisation is undefined behaviour.
    QHash<QString, TChiavePersMag*> perNome;
    for (TChiavePersMag& c : t) {
        perNome.insert(QString::fromLatin1(c.Nome), &c);
        // The page default is set for the whole table first; the calls below then override it.
        // Reversing the order would wipe out the specific groups.
        c.Gruppo = GruppoPagina(c.Pagina);
    }
    // Moves the listed keys to a group. A name missing from the table yields a null pointer and is
    // skipped without notice, so a misspelt key simply stays in its page group.
    auto metti = [&](const QString& gruppo, std::initializer_list<QString> chiavi) {
        for (const QString& k : chiavi)
            if (TChiavePersMag* c = perNome.value(k)) c->Gruppo = gruppo;
    };
    // Builds numbered key names with both ends included: serie("CollegaClass", 1, 5) gives
    // CollegaClass1 to CollegaClass5. The result has to match the text of the key constants
    // exactly.
    auto serie = [](const char* prefisso, int da, int a) {
        QStringList l;
        for (int n = da; n <= a; ++n) l << QString::fromLatin1(prefisso) + QString::number(n);
        return l;
    };
    // Same job as metti(), for lists put together at run time, which an initializer_list cannot
    // hold.
    auto mettiTutte = [&](const QString& gruppo, const QStringList& chiavi) {
        for (const QString& k : chiavi)
            if (TChiavePersMag* c = perNome.value(k)) c->Gruppo = gruppo;
    };
    mettiTutte(s("GroupClassificazioni"), serie("Classificazione", 1, 6) + serie("CollegaClass", 1, 5));
    mettiTutte(s("GroupInfo"), serie("Info", 1, 6));
    metti(s("GroupUDM2"), {s(K::InfoUDM2), s(K::InfoCoefficienteConvUDM2), s(K::InfoPrezzoUnitarioUDM2),
                           s(K::InfoLivelloConversioneUDM2), s(K::UtilizzoEstCod)});
    metti(s("GroupOpzioniArticoli"), {s(K::AbilitaValutaListino), s(K::RicalcoloPrValutaListino), s(K::AbilitaModTipoArt),
                                      s(K::SegnalazioneEquivalenze), s(K::RitardoSegnalazioneEquivalenze),
                                      s(K::ImpegnaArtStatus2), s(K::AbilitaMagMultipli)});
    metti(s("GroupAutomatismi"), {s(K::TipoArticoloDefault), s(K::CodIvaDefault), s(K::AbilitaCliProdFinito),
                                  s(K::ForzaOrdIDDescAnaMag), s(K::UDMDefault)});
    metti(s("GroupScontiBase"), {s(K::IDFasciaScoBase), s(K::AbilitaScoBasePrVendita)});
    metti(s("GroupFasciaDefault"), {s(K::FasciaDefault), s(K::ListinoStock)});
    mettiTutte(s("GroupFasceEvidenza"), serie("FasciaEvidenza", 1, 5));
    metti(s("GroupSomma"), {s(K::SommaOrdF), s(K::SommaPrecarichi)});
    metti(s("GroupSottrai"), {s(K::SottraiDifettosi), s(K::SottraiOrdC), s(K::SottraiPrescarichi)});
    metti(s("GroupUbicazioni"), {s(K::GestioneUbicazioni), s(K::AbilitaStoMovMagUbicaz), s(K::AbilitaNonUbicatoVirtuale),
                                 s(K::AbilitaNegativiUbicazioni), s(K::ClassNonUbicato), s(K::TagNonUbicato),
                                 s(K::ClassUbicazioniPesanti)});
    metti(s("GroupOrdiniFornitori"), {s(K::LineaRiordOrdF), s(K::TipoDocRiordOrdF), s(K::PortoRiordOrdF)});
    // These two keys stand directly in the outer reorder group, next to its nested groups for
    // supplier orders and causals.
    metti(s("GroupRiordino"), {s(K::RiordinoCriterio), s(K::RiordinoCodRiport)});
    metti(s("GroupCausaliMonitoraggio"), {s(K::CauOrdRiordino), s(K::CauMagRiordino)});
    metti(s("GroupCausaliPrezzoFornitore"), {s(K::CauMagFornRiordino)});
    metti(s("GroupRicalcoloFiltro"), {s(K::FiltroRicalcoli)});
    metti(s("GroupRicalcoliListino"), {s(K::RicalcoloDaPrInVal)});
    // The only key moved to the per-user group. The other PerUtente key,
    // RitardoSegnalazioneEquivalenze, sits among the article options of page 0, so the group alone
    // does not tell whether a key is per user.
    metti(s("GroupPaginaUtente6"), {s(K::AspettoAnagrafica)});
    metti(s("GroupDecimaliDistinta"), {s(K::DecimaliInDistinta)});
    metti(s("GroupDistinte"), {s(K::AbilitaDistMul), s(K::AbilitaSemilavorati), s(K::AbilitaTagBrivon),
                               s(K::TipoPrezzoInDistinte), s(K::AbilitaConvMLHInfo4), s(K::TipoArtDistLav),
                               s(K::TipoLavorazioni), s(K::VersioneDistArt)});
    metti(s("GroupAnagrafica"), {s(K::ImmaginiCollegateA), s(K::AbilitaStoProFo), s(K::LineaStoProFo),
                                 s(K::QPresenteTuttiMag), s(K::AbilitaInfoAggAnaMag), s(K::TipoQtaVendita),
                                 s(K::AspettoMagCalz)});
    metti(s("GroupSeriali"), {s(K::CompSeriali), s(K::CompSerialiConsideraClass), s(K::CompSerialiCod3p3p3),
                              s(K::PrecodiceObbligatorio)});
    mettiTutte(s("GroupPagina8"), serie("Classificazione", 7, 16) + QStringList{s(K::CollegaClass7), s(K::AbilitaPag2AnaMag)});
    // Without this call Info7 to Info16 would share the first column of page 8 with the
    // classifications; GroupInfo2 is in the second column.
    mettiTutte(s("GroupInfo2"), serie("Info", 7, 16));
    metti(s("GroupNascondiArticoli"), {s(K::FiltroAnaMagCampo), s(K::FiltroAnaMagValore), s(K::FiltroAnaMagAbilita)});
    metti(s("GroupFastDDT"), {s(K::FastDDTUpperCase)});
    // A link switch sits on the row of the list it links.
    for (int n : {1, 2, 3, 4, 5, 7})
        if (TChiavePersMag* c = perNome.value(QStringLiteral("CollegaClass%1").arg(n)))
            c->Accanto = QStringLiteral("Classificazione%1").arg(n + 1);
    // The prefix edit follows its switch; the character counts follow theirs.
    perNome.value(s(K::CompCodPrefisso))->Accanto = s(K::CompCodAbilitaPrefisso);
    // These lookups are dereferenced without a null test, unlike those in metti(), so the keys
    // named here must be in the table before disponi() runs.
    perNome.value(s(K::CompCodNCarCli))->Accanto = s(K::CompCodAbilitaCodCli);
    perNome.value(s(K::CompCodNCarID))->Accanto = s(K::CompCodAbilitaID);
    // This key and the next one both have the caption "&ID", so the note is what tells the user
    // which price list is wanted.
    perNome.value(s(K::IDListStoPrVen))->Nota = {
        s("Specificare un listino storico prezzi vendita (Nome: STORICO PREZZI VENDITA, Tipo: N)")};
    perNome.value(s(K::IDListStoPrPubl))->Nota = {
        s("Specificare un listino storico prezzi listino (Nome: STORICO PREZZI AL PUBBLICO, Tipo: N)")};
}

// Fills the key table and then lays it out. The sequence does not follow the pages: keys of page
// 5, for instance, appear between those of page 6. Placement comes from Pagina, Gruppo and
// Accanto, not from the position in this function.
std::vector<TChiavePersMag> costruisci()
{
    std::vector<TChiavePersMag> t;
    // Classifications 1 to 6 go on page 0 and those from 7 on go on page 8. The number also
    // produces the control name and the caption: 7 gives "EditClass7" and "Classificazione 7".
    auto classe = [&](int n, const char* nome) {
        // The named QByteArray keeps the buffer alive until tx() has copied it. These texts are
        // encoded as Latin-1 but decoded as UTF-8 by s(), which agrees only for ASCII, so an
        // accented caption must not be built this way.
        const QByteArray c = QStringLiteral("EditClass%1").arg(n).toLatin1();
        const QByteArray d = QStringLiteral("Classificazione %1").arg(n).toLatin1();
        t.push_back(tx(nome, n <= 6 ? 0 : 8, c.constData(), d.constData()));
    };
    // Switch n links classification n to n + 1, and disponi() puts it beside the latter:
    // CollegaClass1 stands next to Classificazione2. There is no switch 6, whose two
    // classifications would lie on different pages, 0 and 8.
    auto collega = [&](int n, const char* nome) {
        const QByteArray c = QStringLiteral("CheckCollegaClass%1").arg(n).toLatin1();
        const QByteArray d = QStringLiteral("Coll. Class. %1").arg(n).toLatin1();
        t.push_back(sw(nome, n <= 5 ? 0 : 8, c.constData(), d.constData()));
    };
    auto infoN = [&](int n, const char* nome) {
        const QByteArray c = QStringLiteral("EditInfo%1").arg(n).toLatin1();
        const QByteArray d = QStringLiteral("Info %1").arg(n).toLatin1();
        t.push_back(tx(nome, n <= 6 ? 0 : 8, c.constData(), d.constData()));
    };

    t.push_back(swl(K::AbilitaScoBasePrVendita, 1, "CheckAbilitaScoBasePrVendita",
                    "Abilita sconti base per calcolo prezzo vendita"));
    // Each switch is added right after the classification it will stand beside, so CollegaClass1
    // follows Classificazione2.
    classe(1, K::Classificazione1);
    classe(2, K::Classificazione2);
    collega(1, K::CollegaClass1);
    classe(3, K::Classificazione3);
    collega(2, K::CollegaClass2);
    classe(4, K::Classificazione4);
    collega(3, K::CollegaClass3);
    classe(5, K::Classificazione5);
    collega(4, K::CollegaClass4);
    classe(6, K::Classificazione6);
    collega(5, K::CollegaClass5);
    // Key constants in numeric order, read at n - 1. The array serves two loops: 1 to 6 here for
    // page 0, and 7 to 16 near the end for page 8.
    const char* info16[] = {K::Info1,  K::Info2,  K::Info3,  K::Info4,  K::Info5,  K::Info6,  K::Info7,  K::Info8,
                            K::Info9,  K::Info10, K::Info11, K::Info12, K::Info13, K::Info14, K::Info15, K::Info16};
    for (int n = 1; n <= 6; ++n) infoN(n, info16[n - 1]);

    t.push_back(tx(K::IDListStoPrVen, 1, "EditIDListStoPrVen", "&ID"));
    t.push_back(tx(K::IDListStoPrPubl, 1, "EditIDListStoPrPubl", "&ID"));
    t.push_back(tx(K::IDFasciaScoBase, 1, "EditIDFasciaScoBase", "&ID"));
    t.push_back(tx(K::FasciaDefault, 1, "EditFasciaDefault", "&Fascia default"));
    t.push_back(tx(K::ListinoStock, 1, "EditListinoStock", "&Listino stock"));
    const char* evidenza[] = {K::FasciaEvidenza1, K::FasciaEvidenza2, K::FasciaEvidenza3, K::FasciaEvidenza4,
                              K::FasciaEvidenza5};
    for (int n = 1; n <= 5; ++n) {
        const QByteArray c = QStringLiteral("EditFasciaEvidenza%1").arg(n).toLatin1();
        const QByteArray d = QStringLiteral("Fascia %1").arg(n).toLatin1();
        t.push_back(tx(evidenza[n - 1], 1, c.constData(), d.constData()));
    }

    t.push_back(swl(K::SommaOrdF, 2, "CheckBoxOrdF", "Quantità ordinata a fornitori"));
    t.push_back(swl(K::SommaPrecarichi, 2, "CheckBoxPrecarichi", "Quantità precarichi"));
    t.push_back(swl(K::SottraiPrescarichi, 2, "CheckBoxPrescarichi", "Quantità prescarichi"));
    t.push_back(swl(K::SottraiOrdC, 2, "CheckBoxOrdC", "Quantità ordinata da clienti"));
    t.push_back(swl(K::SottraiDifettosi, 2, "CheckBoxDifettosa", "Quantità difettosa"));

    t.push_back(rd(K::MetodoCalcoloPrezzoMedio, 3, "RadioMetodoCalcoloPrezzoMedio", " Criteri per prezzo medio ",
                   {s("Calcolo prezzo medio ponderato per periodo (con causali abilitate)"),
                    s("Calcolo prezzo medio ponderato per movimento (con causali abilitate)")}));
    t.push_back(sw(K::AbilitaValutaListino, 0, "CheckBoxAbilitaValutaListino", "Gestici prezzi in valuta su listino"));
    t.push_back(sw(K::RicalcoloPrValutaListino, 0, "CheckBoxRicalcoloPrValuta",
                   "Abilita ricalcoli a partire da prezzo in valuta"));

    t.push_back(swl(K::GestioneUbicazioni, 2, "CheckBoxUbicazioni", "Abilita gestione Ubicazioni"));
    t.push_back(sw(K::AbilitaStoMovMagUbicaz, 2, "CheckAbilitaStoMovMagUbicaz", "Abilita stor. su MovMag di ubicazioni"));
    t.push_back(sw(K::AbilitaNonUbicatoVirtuale, 2, "CheckAbilitaNonUbicatoVirtuale", "Tratta virtualmente non ubicato"));
    t.push_back(sw(K::AbilitaNegativiUbicazioni, 2, "CheckAbilitaNegativiUbicazioni", "Abilita negativi"));
    t.push_back(tx(K::ClassNonUbicato, 2, "EditClassNonUbicato", "Classificazione non ubicato"));
    t.push_back(tx(K::TagNonUbicato, 2, "EditTagNonUbicato", "Tag riconoscimento non ubicato"));
    t.push_back(tx(K::ClassUbicazioniPesanti, 2, "EditClassUbicazioniPesanti", "Classificazione Ubicazioni Pesanti"));

    t.push_back(cc(K::CausaleChiusura, 3, "ComboCausaleChiusura", "Causale chiusura"));
    t.push_back(cc(K::CausaleApertura, 3, "ComboCausaleApertura", "Causale apertura"));
    t.push_back(rd(K::CriteriCalcoloPrMedPonderato, 3, "RadioCriteriCalcoloPrMedPonderato",
                   " Criteri per prezzo medio ponderato ",
                   {s("Considera tutte le causali"), s("Considera solo causali abilitate per il prezzo medio")}));

    t.push_back(tx(K::NomeDittaAlternativa, 4, "EditNomeDittaAlternativa", "Nome ditta"));
    t.push_back(tx(K::ArchivioDittaAlternativa, 4, "EditArchivioDittaAlternativa", "&Archivio"));
    t.push_back(tx(K::MagazzinoDittaAlternativa, 4, "EditMagazzinoDittaAlternativa", "Magazzino"));

    {
        // memo() gives the Memo column but leaves a text control, so the kind is raised to Memo
        // here before the entry is copied into the table.
        TChiavePersMag f = memo(K::FiltroRicalcoli, 5, "MemoFiltro", "Criteri di filtro:");
        f.Tipo = T::Memo;
        t.push_back(f);
    }

    t.push_back(rd(K::TipoArticoloDefault, 0, "RadioTipoArticoloDefault", " Proponi (obsoleto) ",
                   {s("Componente"), s("Prod. finito")}));
    t.push_back(tx(K::CodIvaDefault, 0, "EditCodIvaDefault", "Iva"));
    t.push_back(sw(K::AbilitaCliProdFinito, 0, "CheckAbilitaCliProdFinito", "Abilita cliente su prodotto finito"));
    t.push_back(sw(K::ForzaOrdIDDescAnaMag, 0, "CheckForzaOrdIDDescAnaMag",
                   "Forza ordinamento ID descrescente  (necessario per grandi archivi)"));
    t.push_back(sw(K::AbilitaMagMultipli, 0, "CheckAbilitaMagMultipli", "Abilita mag multipli per agente (progetto Kelv)"));
    t.push_back(tx(K::UDMDefault, 0, "EditUDMDefault", "UDM"));

    // The column is Memo while the control stays a plain text edit, for this key and the next.
    t.push_back(memo(K::CauMagRiordino, 2, "EditRiordCauMag", "Causali di magazzino coinvolte"));
    t.push_back(memo(K::CauOrdRiordino, 2, "EditRiordCauOrd", "Causali movimenti ordini coinvolte"));
    t.push_back(tx(K::CauMagFornRiordino, 2, "EditRiordFornCauMag", "Causali magazzino fornitore"));
    t.push_back(rd(K::RiordinoCriterio, 2, "RadioGroupRiordinoCriteri",
                   "Criteri per determinazione q venduta nei periodi monitorati (ultimi 2 mesi, ultimi 12 mesi, ultimi x mesi...)",
                   {s("Prevalente ordini clienti"), s("Maggiore fra ordinato clienti e scaricato per vendita")}));
    t.push_back(rd(K::RiordinoCodRiport, 2, "RadioGroupRiordinoCodiceArtRiportare", "Codice articolo da riportare ",
                   {s("codicearticolo2 di anamag"), s("codicearticolo2 di listone")}));
    t.push_back(cb(K::LineaRiordOrdF, 2, "ComboRiordLineaOrdF", "Linea"));
    t.push_back(cb(K::TipoDocRiordOrdF, 2, "ComboRiordTipoDocOrdF", "Tipo doc."));
    t.push_back(cc(K::PortoRiordOrdF, 2, "ComboRiordPortoOrdF", "Porto"));

    {
        // Built in a local variable because rd() has no argument for PerUtente.
        TChiavePersMag a = rd(K::AspettoAnagrafica, 6, "RadioGroupAspettoMag", "Aspetto magazzino",
                              {s("Anagrafica Full"), s("Anagrafica Light"), s("Anagrafica Light foto")});
        a.PerUtente = true;
        t.push_back(a);
    }
    t.push_back(rd(K::ModalitaFornMag, 6, "RadioGroupModalitaForn", "Modalità fornitori magazzino",
                   {s("Modalità integrata storico e listino"), s("Modalità solo listino")}));
    // The values are letters, so the captions can be reworded freely. "D" comes first and is
    // therefore the default, and also what an unknown value falls back to.
    t.push_back(rd(K::TipoArtDistLav, 6, "RadioTipoArtDistLav", " Tipo articoli in distinta lavorazioni ",
                   {s("Solo da distinta del prodotto finito"), s("Qualsiasi articolo")}, {s("D"), s("A")}));
    t.push_back(rd(K::TipoLavorazioni, 6, "RadioTipoLavorazioni", " Tipo Lavorazioni ",
                   {s("Lavorazioni collegate a componenti della distinta"),
                    s("Lavorazioni collegate a trasformazioni dell'articolo (vedi catena prec.)")}));
    t.push_back(rd(K::TipoQtaVendita, 6, "RadioTipoQtaVendita", " Tipo quantità di vendita ",
                   {s("Unità di vendita"), s("Quantità di vendita (decimale)")}, {s("Unita"), s("Quantita")}));
    t.push_back(sw(K::AbilitaStoProFo, 6, "CheckAbilitaStoProFo", "Abilita storico proforma in anagrafica di magazzino"));
    t.push_back(cb(K::LineaStoProFo, 6, "ComboLineaStoProFo", "Linea per Sto. ProFt."));
    t.push_back(rd(K::VersioneDistArt, 6, "RadioVersioneDistArt", "",
                   {s("Distinta articoli versione base"), s("Distinta articoli versione fashion")}));
    t.push_back(rd(K::AspettoMagCalz, 6, "RadioAspettoMagCalz", "Aspetto anagrafica con taglie",
                   {s("Esponi Pr.List. Forn."), s("Esponi Prezzo Acquisto")}));
    t.push_back(sw(K::QPresenteTuttiMag, 6, "CheckQPresenteTuttiMag", "Abilita Q. Presente tutti mag."));
    t.push_back(rd(K::RicalcoloDaPrInVal, 5, "RadioRicalcoloDaPrInVal", " Ricalcolo su modifica prezzo in valuta ",
                   {s("Mantieni fisso prezzo acquisto"), s("Mantieni fisso sconto")}, {s("FissoPrAcq"), s("FissoSconto")}));
    t.push_back(sw(K::MinimizzaRicalcSer, 5, "CheckMinimizzaRicalcSer", "Minimizza ricalcolo seriali"));
    t.push_back(sw(K::AbilitaModTipoArt, 0, "CheckAbilitaModTipoArt", "Abilita modifica tipo articolo"));
    t.push_back(sw(K::ImpegnaArtStatus2, 0, "CheckImpegnaArtStatus2", "Rendi impegnabili gli articoli attivi non movimentabili"));
    t.push_back(sw(K::SegnalazioneEquivalenze, 0, "CheckSegnalazioneEquivalenze", "Abilita segnalazione equivalenze"));
    {
        // No helper produces the Intero kind, so voce() is called directly. Minimo and Massimo
        // stay 0 and mean nothing here: ValoreSpin() on this key would turn any number into 0.
        // Predefinito() returns an empty string for it.
        TChiavePersMag r = voce(K::RitardoSegnalazioneEquivalenze, T::Intero, 0, "EditRitardoSegnalazioneEquivalenze",
                                "Ritardo schermata equivalenze (millisecondi):");
        r.PerUtente = true;
        t.push_back(r);
    }
    // The range is 2 to 5, so the default is "2" and a value of "7" is read as 5.
    t.push_back(sp(K::DecimaliInDistinta, 6, "SpinEditDecimaliInDistinta", "N° decimali", 2, 5));
    // Despite its name this is a three-way choice with values "0", "1" and "2". Read it with
    // IndiceScelta(): Acceso() would report "2" as off.
    t.push_back(rd(K::AbilitaInfoAggAnaMag, 6, "RadioAbilitaInfoAggAnaMag", " Informazioni aggiuntive anagrafica ",
                   {s("Nessuna informazione aggiuntiva"), s("Informazioni aggiuntive 1"), s("Informazioni aggiuntive 2")}));
    t.push_back(sw(K::AbilitaDistMul, 6, "CheckAbilitaDistMul", "Abilita distinta multipla"));
    t.push_back(sw(K::AbilitaSemilavorati, 6, "CheckAbilitaSemilavorati", "Abilita semilavorati"));
    t.push_back(sw(K::AbilitaTagBrivon, 6, "CheckAbilitaTagBrivon", "Abilita tag imballaggio brivon"));
    // Captions and values are two parallel lists of ten. An image source added to one must be
    // added to the other at the same position.
    t.push_back(rd(K::ImmaginiCollegateA, 6, "RadioImmaginiCollegateA", " Immagini collegate a ",
                   {s("Codice"), s("Codice 2"), s("Codice 3"), s("Classificazione 1"), s("Classificazione 2"),
                    s("Classificazione 3"), s("Classificazione 4"), s("Classificazione 5"), s("Classificazione 6"),
                    s("Nome libero + percorso parziale")},
                   {s("CODICE"), s("CODICE2"), s("CODICE3"), s("CLASSIFICAZIONE1"), s("CLASSIFICAZIONE2"),
                    s("CLASSIFICAZIONE3"), s("CLASSIFICAZIONE4"), s("CLASSIFICAZIONE5"), s("CLASSIFICAZIONE6"),
                    s("IMMAGINELIBERA")}));

    t.push_back(cb(K::InfoUDM2, 0, "ComboInfoUDM2", "Info che valorizzato indica UDM 2", info(3)));
    t.push_back(cb(K::InfoCoefficienteConvUDM2, 0, "ComboInfoCoefficienteConvUDM2",
                   "Info Coefficiente conversione UDM - UDM2", info(6)));
    t.push_back(cb(K::InfoPrezzoUnitarioUDM2, 0, "ComboInfoPrezzoUnitarioUDM2", "Info Prezzo unitario UDM2", info(6)));
    t.push_back(tx(K::InfoLivelloConversioneUDM2, 0, "EditInfoLivelloConversioneUDM2",
                   "Livello arrotondamento conversione UDM2"));
    t.push_back(rd(K::UtilizzoEstCod, 0, "RadioUtilizzoEstCod", "Utilizzo estensione codice",
                   {s("Nessuna indicazione"), s("Estensione mai usata"), s("Estensione parzialmente usata"),
                    s("Estensione sempre usata")}));

    t.push_back(rd(K::TipoPrezzoInDistinte, 6, "TipoPrezzoInDistinte", " Tipo prezzo in distinta ",
                   {s("Prezzo acquisto netto"), s("Prezzo vendita")}, {s("A"), s("V")}));
    t.push_back(sw(K::AbilitaConvMLHInfo4, 6, "CheckAbilitaConvMLHInfo4", "Abilita conversione in metri lineari con h su INFO4"));

    t.push_back(sw(K::CompCodAbilitaPrefisso, 7, "CheckCompCodAbilitaPrefisso", "Prefisso"));
    t.push_back(sw(K::CompCodAbilitaCodCli, 7, "CheckCompCodAbilitaCodCli", "Cliente"));
    const char* compClass[] = {K::CompCodAbilitaClass1, K::CompCodAbilitaClass2, K::CompCodAbilitaClass3,
                               K::CompCodAbilitaClass4, K::CompCodAbilitaClass5, K::CompCodAbilitaClass6,
                               K::CompCodAbilitaClass7, K::CompCodAbilitaClass8};
    // All eight switches belong to page 7, whatever their number; the page split used by classe()
    // does not apply to them.
    for (int n = 1; n <= 8; ++n) {
        const QByteArray c = QStringLiteral("CheckCompCodAbilitaClass%1").arg(n).toLatin1();
        const QByteArray d = QStringLiteral("Class. %1").arg(n).toLatin1();
        t.push_back(sw(compClass[n - 1], 7, c.constData(), d.constData()));
    }
    // The caption is empty because disponi() puts this edit beside the "Prefisso" switch, which
    // already labels the row.
    t.push_back(tx(K::CompCodPrefisso, 7, "EditCompCodPrefisso", ""));
    t.push_back(sp(K::CompCodNCarCli, 7, "SpinCompCodNCarCli", "N° car. cod.", 1, 10));
    t.push_back(rd(K::CompSeriali, 7, "RadioCompSeriali", "Composizione cod. quando attiva la modalità KELV2012",
                   {s("Standard 1 (3+4+4+4) "), s("Standard 2 (3+2+3+1)"), s("Standard 3 (2+2+4+4)"),
                    s("Standard 4 (2+2+3+5)"), s("Standard 5 (2+2+5+7)"), s("Standard 6 (libero)")},
                   {s("Standard1"), s("Standard2"), s("Standard3"), s("Standard4"), s("Standard5"), s("Standard6")}));
    t.push_back(sw(K::CompSerialiConsideraClass, 7, "CheckCompSerialiConsideraClass", "Considera classificazioni"));
    t.push_back(sw(K::CompSerialiCod3p3p3, 7, "CheckCompSerialiCod3p3p3", "Componi cod 3+3+3 Qel"));
    t.push_back(sw(K::PrecodiceObbligatorio, 7, "CheckPrecodiceObbligatorio", "Precodice obbligatorio su nuovo in anagrafica"));
    t.push_back(sw(K::CompCodAbilitaID, 7, "CheckCompCodAbilitaID", "ID"));
    t.push_back(sp(K::CompCodNCarID, 7, "SpinCompCodNCarID", "N° car. ID", 1, 10));
    t.push_back(sw(K::CompCodAbilitaInfo1, 7, "CheckCompCodAbilitaInfo1", "Info1"));
    t.push_back(sw(K::AbilitaPag2AnaMag, 8, "CheckAbilitaPag2AnaMag", "Abilita Pagina 2 in anagrafica di magazzino"));

    classe(7, K::Classificazione7);
    classe(8, K::Classificazione8);
    collega(7, K::CollegaClass7);
    const char* classi[] = {K::Classificazione9,  K::Classificazione10, K::Classificazione11, K::Classificazione12,
                            K::Classificazione13, K::Classificazione14, K::Classificazione15, K::Classificazione16};
    // classi starts at number 9, hence the offset: n = 9 reads element 0 and n = 16 reads element
    // 7, the last.
    for (int n = 9; n <= 16; ++n) classe(n, classi[n - 9]);
    for (int n = 7; n <= 16; ++n) infoN(n, info16[n - 1]);

    t.push_back(cb(K::FiltroAnaMagCampo, 9, "ComboFiltroAnaMagCampo", "Che nel campo"));
    t.push_back(tx(K::FiltroAnaMagValore, 9, "EditFiltroAnaMagValore", "hanno il valore"));
    t.push_back(sw(K::FiltroAnaMagAbilita, 9, "CheckFiltroAnaMagAbilita", "abilita filtro"));

    t.push_back(sw(K::FastDDTUpperCase, 10, "CheckBoxFastDDTUpperCase", "Abilita UpperCase per tutte le letture di Fast DDT"));
    // Must stay after the last push_back: disponi() holds pointers into the vector, and a key
    // added later would have neither a group nor a neighbour.
    disponi(t);
    return t;
}

} // namespace

// The table is built on the first call, and C++ guarantees that concurrent first calls build it
// once. It never changes afterwards, so callers may keep references to its entries.
const std::vector<TChiavePersMag>& Tutte()
{
    static const std::vector<TChiavePersMag> t = costruisci();
    return t;
}

const std::vector<TGruppoPersMag>& Gruppi()
{
    static const std::vector<TGruppoPersMag> g = costruisciGruppi();
    return g;
}

// Single source of the page group names, shared by the group table and the key layout: page 4
// gives "GroupPagina4".
QString GruppoPagina(int pagina) { return QStringLiteral("GroupPagina%1").arg(pagina); }

// Exact, case-sensitive lookup that returns null for an unknown name, so callers must test the
// result. The pointer refers to the static table and must not be deleted.
const TChiavePersMag* Trova(const QString& nome)
{
    // Maps names to positions, built once on the first call. Names need to be unique: for a
    // repeated one, insert() keeps the later position and the earlier entry can no longer be
    // found.
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        const auto& t = Tutte();
        for (int i = 0; i < int(t.size()); ++i) h.insert(QString::fromLatin1(t[size_t(i)].Nome), i);
        return h;
    }();
    const auto it = indice.constFind(nome);
    return it == indice.constEnd() ? nullptr : &Tutte()[size_t(*it)];
}

// Gives switches "0", choices their first value and spins their minimum: TipoArtDistLav gives "D",
// CompCodNCarCli gives "1". Other kinds get an empty string, and so does an unknown name, so the
// result cannot reveal a misspelt key.
QString Predefinito(const QString& nome)
{
    const TChiavePersMag* c = Trova(nome);
    if (!c) return QString();
    switch (c->Tipo) {
    case T::Interruttore:
    case T::InterruttoreLargo: return QStringLiteral("0");
    case T::Scelta: return c->Valori.value(0);
    case T::Spin: return QString::number(c->Minimo);
    default: return QString();
    }
}

// Position of a value in the list of the key, compared exactly. Empty or unknown text gives 0, in
// line with the default: for ImmaginiCollegateA, "CODICE3" gives 2 but "codice3" gives 0.
int IndiceScelta(const TChiavePersMag& chiave, const QString& valore)
{
    const int i = int(chiave.Valori.indexOf(valore));
    return i < 0 ? 0 : i;
}

// The two switch kinds read text differently: "2" is on for an InterruttoreLargo and off for a
// plain switch. Empty text is off for both.
bool Acceso(const TChiavePersMag& chiave, const QString& valore)
{
    if (chiave.Tipo == T::InterruttoreLargo) return !valore.isEmpty() && valore != QLatin1String("0");
    return valore == QLatin1String("1");
}

// Reads a number and keeps it within the range of the key. For DecimaliInDistinta, 2 to 5, " 3 "
// gives 3, "9" gives 5 and "abc" gives 2.
int ValoreSpin(const TChiavePersMag& chiave, const QString& valore)
{
    bool ok = false;
    const int v = valore.trimmed().toInt(&ok);
    // Covers empty text, text that is not a number and numbers too large for an int, so an
    // overflowing value yields the minimum, not the maximum.
    if (!ok) return chiave.Minimo;
    return qBound(chiave.Minimo, v, chiave.Massimo);
}

} // namespace ChiaviPersMag

} // namespace warf
