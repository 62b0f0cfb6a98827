#include "framework/ui/register/ApriFinestre.h"

#include <QtGlobal>

#include "platform/ui/Messages.h"

namespace warf {

namespace {
std::map<QString, TApertura>& registro()
{
    static std::map<QString, TApertura> r;
    return r;
}
std::map<QString, TAperturaDocumento>& editori()
{
    static std::map<QString, TAperturaDocumento> r;
    return r;
}
// A name defined in a header as a QString is made while its library loads,
// in an order the linker chooses: an entry registered from another file's
// initialisation may find it still empty, and the window it opens is then
// never found ("Finestra non disponibile"). Said loudly, so that the host's
// tests see it.
void avvisaSenzaNome(const char* registro)
{
    qCritical("Registro %s: una voce registrata senza nome (il suo nome non era ancora pronto quando è stata registrata)",
              registro);
}
} // namespace

void RegistraEditorDocumento(const QString& tipo, TAperturaDocumento apri)
{
    if (tipo.isEmpty()) avvisaSenzaNome("degli editor");
    if (apri) editori()[tipo] = std::move(apri);
    else editori().erase(tipo);
}

TAperturaDocumento EditorDocumento(const QString& tipo)
{
    auto it = editori().find(tipo);
    return it == editori().end() ? TAperturaDocumento() : it->second;
}

void RegistraApertura(const QString& nome, TApertura apri)
{
    if (nome.isEmpty()) avvisaSenzaNome("delle finestre");
    if (apri) registro()[nome] = std::move(apri);
    else registro().erase(nome);
}

TApertura Apertura(const QString& nome)
{
    auto it = registro().find(nome);
    return it == registro().end() ? TApertura() : it->second;
}

bool ApriFinestra(const QString& nome, TRichiestaApertura& richiesta)
{
    const TApertura apri = Apertura(nome);
    if (!apri) {
        plat::messageDlg(TestoFinestraNonDisponibile(), plat::MsgType::Information, plat::mbOK);
        return false;
    }
    apri(richiesta);
    return true;
}

bool ScegliCodice(const QString& nome, TRichiestaApertura& richiesta, QString& codice)
{
    if (richiesta.Modo.isEmpty()) richiesta.Modo = QStringLiteral("SettaPerRicerca");
    if (!ApriFinestra(nome, richiesta) || !richiesta.Scelto) return false;
    const auto v = richiesta.Valori.find(QStringLiteral("CODICE"));
    if (v == richiesta.Valori.end()) return false;
    codice = v->second.toString();
    return true;
}

} // namespace warf
