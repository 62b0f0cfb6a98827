#include "framework/ui/register/ApriFinestre.h"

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
} // namespace

void RegistraEditorDocumento(const QString& tipo, TAperturaDocumento apri)
{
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
